#include "books/attached_pictures.h"

#include <unistd.h>

#include <memory>
#include <vector>

#include "books/attach_dialog.h"
#include "books/attach_files.h"
#include "books/book_data.h"
#include "core/base/messages.h"
#include "core/base/string_list.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "ui/report/page_sources.h"
#include "ui/report/preview_window.h"
#include "ui/windows/cust_form.h"

namespace tb {

void ShowAttachedPictures(const TMemoRecdX* record, const std::string& title) {
    if (!record) raise_error("Запись не выбрана.  ");
    const std::string field = record->fieldindex("blob_link") >= 0 ? "blob_link" : "v_blob_link";
    const std::string link = record->gettextbyname(field);
    if (link == "null") {
        show_info("Файлы картинок во вложенниях не найдены.  ");
        return;
    }
    auto rows = memo_create(0);
    memo_open(rows.get(),
              "select blob_file,blob_data from blobs where blob_type=0 and blob_link = " + whole_number(link) +
                  " order by data_insert,blob_file",
              true);
    std::vector<std::unique_ptr<report::Graphic>> pictures;
    tslst list;
    for (int i = 0; i < rows->count(); ++i) {
        const TMemoRecdX* r = rows->get_item(i);
        const std::string name = r->gettextbyname("blob_file");
        const std::string path = temp_attachment_path(name);
        report::Graphic picture;
        try {
            write_new_file(path, r->getblockbyname("blob_data").view());
            picture = load_any_picture(path);
        } catch (const e_error&) {
        }
        ::unlink(path.c_str());
        if (picture.isEmpty()) continue;
        pictures.push_back(std::make_unique<report::Graphic>(std::move(picture)));
        list.add(name, pictures.back().get());
    }
    if (pictures.empty()) {
        show_info("Файлы картинок во вложенниях не найдены.  ");
        return;
    }
    std::unique_ptr<t_pictures> source(t_pictures::createlist(QString::fromStdString(title), &list));
    std::unique_ptr<TV_frPreview> viewer(create_form<TV_frPreview>());
    viewer->ShowPreview(source.get());
}

}  // namespace tb
