#pragma once
#include <QRect>
#include <QString>

#include "core/base/string_list.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_graphic.h"
#include "ui/report/page_view.h"

// The two page sources of the viewer: the prepared pages of a report, and a
// list of pictures (a record's photo or the pictures among its attachments),
// which it can print one per sheet.
namespace tb {

class t_frreport : public t_objpreview {
public:
    // The report is not owned.
    explicit t_frreport(report::Report* report) : report_(report) {}

    report::Report* report() const { return report_; }

    // The report is laid out for the new printer; on failure the engine's
    // box shows and the old printer is chosen again.
    bool changeprinter(int old_index, int new_index) override;
    bool canrebuild() override;
    // Prepares again; a failure shows "Ошибка формирования отчета." (the
    // engine's message goes to the error log) and aborts silently.
    void prepare() override;
    // Prints on the platform printer.
    void print(int first, int last, int copies, bool collate) override;
    int pagecount() override;
    report::Graphic pagegraphic(int page) override;
    int pagewidth(int page) override;
    int pageheight(int page) override;
    void title(QString& text) override;
    // The title (made fit for a file name), " Стр." and the page number when
    // there are two pages or more, then ".wmf".
    void pagefilename(int page, QString& text) override;

private:
    report::Report* report_;
};

// The list's lines are the pictures' names, its objects the pictures
// (report::Graphic*).
class t_pictures : public t_objpreview {
public:
    ~t_pictures() override;

    // A source of one picture under its file name; the source owns the list
    // it makes, not the picture.
    static t_pictures* createpicture(const QString& title, const QString& file_name, report::Graphic* picture);
    // A source over the caller's list; neither the list nor its pictures are
    // owned.
    static t_pictures* createlist(const QString& title, tslst* list);

    bool owns_pictures = false;
    bool owns_list = false;

    // Never asked: the pages are never prepared again.
    bool changeprinter(int old_index, int new_index) override;
    bool canrebuild() override { return false; }
    void prepare() override {}
    // One picture per sheet at its size on paper, shrunk to the sheet when
    // larger, centred; the job is named after the picture when only one is
    // printed, else after the title.
    void print(int first, int last, int copies, bool collate) override;
    int pagecount() override;
    report::Graphic pagegraphic(int page) override;
    int pagewidth(int page) override;
    int pageheight(int page) override;
    void title(QString& text) override { text = title_; }
    // The picture's name without its folder, made fit for a file name.
    void pagefilename(int page, QString& text) override;

    const tslst* list() const { return list_; }

private:
    t_pictures() = default;
    report::Graphic* picture(int page) const;

    QString title_;
    tslst* list_ = nullptr;
};

// The rectangle moved to the area's centre and shrunk, keeping its
// proportions, when it is wider or higher than the area.
QRect fit_rect(const QRect& rect, const QRect& area);

}  // namespace tb
