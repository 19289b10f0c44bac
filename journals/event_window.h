#pragma once
#include <memory>
#include <string>

#include "core/base/formats.h"
#include "journals/journal_window.h"

class QFrame;

// The journal of events: the events of a period with their type, place,
// level and responsible member; the preview shows the members, questions,
// results and comment; the members and questions are edited on their own
// record pages.
namespace tb {

class t_nacdeven;

class TV_NacdEvenN : public TV_CustNacdN {
public:
    // Click ids of the preview's members and questions.
    static constexpr int members_area = 1;
    static constexpr int questions_area = 2;

    explicit TV_NacdEvenN(QWidget* owner = nullptr);
    ~TV_NacdEvenN() override;

    QFrame* Bevel2 = nullptr;
    TButnX* BT_Memb = nullptr;
    TButnX* BT_Ques = nullptr;

    // ---- overrides ----
    void GetHelpPage(std::string& page) override;
    void InitForm() override;
    void DataChanged() override;
    void RowChanged() override;
    void LoadAttachments() override;
    void GetNewCaption(std::string& caption) override;
    void GetRecordName(std::string& name) override;
    void AppendRecord() override;
    void DeleteRecord() override;
    void EditRecord() override;
    void mg_mainPopupMenu(t_grid& grid, QMenu* menu) override;
    void mg_mainDrawCell(t_grid& grid) override;

    void EditEventMembers();
    void EditEventQuestions();
    void TextEdit1DblClick();

    // The current event's members and questions (null without one).
    TMemoTableX* Members() const { return members_.get(); }
    TMemoTableX* Questions() const { return questions_.get(); }
    // The server's day as read after the last reload.
    tdatetime ServerDay() const { return server_day_; }

private:
    void require_edit_rights(const TMemoRecdX* record);
    t_nacdeven& events();
    // The members or questions page over a new table; on OK save writes it
    // and the event is re-read.
    void edit_list(const char* object, const char* page, void (t_nacdeven::*save)(TMemoRecdX*, TMemoTableX&));

    std::unique_ptr<TMemoTableX> members_;
    std::unique_ptr<TMemoTableX> questions_;
    tdatetime server_day_ = 0;
};

// The preview of an event with its members and questions. Stored values are
// escaped.
std::string event_preview(const TMemoRecdX& event, const TMemoTableX* members, const TMemoTableX* questions);

}  // namespace tb
