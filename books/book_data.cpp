#include "books/book_data.h"

#include <exception>

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/base/storable_text.h"
#include "core/db/ib_base.h"
#include "core/db/isc_error.h"
#include "core/db/memo_facade.h"
#include "core/params/error_log.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_stream.h"
#include "core/tables/tparam.h"

namespace tb {

std::string whole_number(const std::string& text) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    bool digits = i < text.size() && text.size() - i <= 10;
    for (; digits && i < text.size(); ++i) digits = text[i] >= '0' && text[i] <= '9';
    if (!digits) raise_error("Неверный номер записи \"" + text + "\".  ");
    return text;
}

// ---- t_bookcust ----

void t_bookcust::filter() {
    table->acceptchanges();
    table->showall();
}

std::string t_bookcust::det(const std::string& column) const { return params->getvalue("det_" + column); }

std::string t_bookcust::det_value(const std::string& column) const {
    return params->exists("det_" + column) ? params->getvalue("det_" + column) : std::string("null");
}

sql_pairs t_bookcust::det_pairs(const std::vector<std::string>& columns) const {
    sql_pairs pairs;
    pairs.reserve(columns.size() * 2);
    for (const std::string& c : columns) {
        pairs.push_back(c);
        pairs.push_back(det(c));
    }
    return pairs;
}

std::string t_bookcust::new_key(const std::string& key, const std::string& generator) {
    const std::string id = memo_gen_id(generator, "1");
    params->setvalue("det_" + key, id);
    return id;
}

void t_bookcust::update_checked(TMemoRecdX* record, const std::function<void()>& writes,
                                const std::function<void()>& reread_row) {
    try {
        memo_in_transaction(writes);
    } catch (const e_write_conflict& conflict) {
        if (conflict.kind() == isc_failure::row_deleted || !record) throw;
        try {
            reread_row();
            if (record->owner() && record->owner()->fieldindex(version_name()) >= 0)
                params->setvalue("det_" + version_name(), record->gettextbyname(version_name()));
        } catch (const std::exception&) {
            // The conflict is what the user must hear of; a failed re-read
            // leaves the record as it was.
        }
        throw;
    }
    reread_row();
}

void t_bookcust::delete_in_transaction(t_record* record, const std::function<void()>& statements) {
    memo_start();
    try {
        statements();
        memo_commit();
    } catch (const e_isc_error& e) {
        memo_rollback();
        if (e.kind() != isc_failure::other) throw;
        write_error_log(error_log_folder(), e.what());
        raise_error(record_in_use_text);
    } catch (const std::exception& e) {
        memo_rollback();
        write_error_log(error_log_folder(), e.what());
        raise_error(record_in_use_text);
    } catch (...) {
        memo_rollback();
        raise_error(record_in_use_text);
    }
    const int i = table->indexof(record);
    if (i >= 0) table->delete_(i);
}

void t_bookcust::reread(TMemoRecdX* record, const std::string& select, const sql_params& params_) {
    auto row = memo_create(0);
    memo_open_max(row.get(), select, params_, 1);
    if (row->count() > 0)
        record->assignvalues(*row->get_item(0));
    else
        show_warning(cannot_refresh_text);
    record->changed = false;
    record->modified = false;
}

TMemoRecdX* t_bookcust::append_reread(const std::string& key, const std::string& select, const sql_params& params_) {
    TMemoRecdX* record = table->append();
    record->settextbyname(key, det(key));
    reread(record, select, params_);
    return record;
}

TMemoRecdX* t_bookcust::reread_scratch(TMemoRecdX* record, const std::string& select, const sql_params& params_) {
    auto row = memo_create(0);
    memo_open_max(row.get(), select, params_, 1);
    TMemoRecdX* source = row->get_item(0);   // a missing row raises the index error
    if (record) {
        record->assignvalues(*source);
        record->changed = false;
        record->modified = false;
        return record;
    }
    record = table->append();
    record->assignvalues(*source);
    table->acceptchanges();
    return record;
}

// ---- t_bookblob ----

void t_bookblob::savepicture(const t_memstream* picture) {
    const std::string link = params->getvalue("det_blob_link");
    const bool has_picture =
        link != "null" && memo_exists("select 0 from blobs where blob_type=1 and blob_link=" + whole_number(link));
    const bool named = params->getvalue("det_blob_file") != "null";
    enum { none, insert, replace, remove } action = none;
    if (named && has_picture)
        action = replace;
    else if (!named && has_picture)
        action = remove;
    else if (named)
        action = insert;
    if (action == replace && params->exists("image_change") && params->getvalue("image_change") == "0")
        action = none;
    if (action == insert || action == replace) require_storable_file_name(params->getvalue("det_blob_file"));
    const t_block bytes = picture ? t_block(picture->data()) : t_block();
    switch (action) {
        case none: return;
        case insert:
            if (link == "null") {
                params->setvalue("det_blob_link", memo_gen_id("gen_blid", "1"));
                updatebloblink();
            }
            memo_insert_blob("blobs",
                             {"blob_id", sql_gen_id("gen_blid", 1), "blob_link", params->getvalue("det_blob_link"),
                              "blob_type", "1", "blob_file", params->getvalue("det_blob_file"), "blob_name",
                              "Фотография", "blob_data", sql_block()},
                             bytes);
            return;
        case replace:
            memo_update_blob("blobs", {"blob_file", params->getvalue("det_blob_file"), "blob_data", sql_block()},
                             {"blob_link", link, "blob_type", "1"}, bytes);
            return;
        case remove: memo_delete("blobs", {"blob_link", link, "blob_type", "1"}); return;
    }
}

void t_bookblob::saveattachments(TMemoRecdX* record, TMemoTableX& files) {
    // The names are looked at before anything is written.
    for (int i = 0; i < files.count(); ++i) {
        const TMemoRecdX* f = files.get_item(i);
        if (!f->visible) continue;
        require_storable_file_name(f->gettextbyname("blob_file"));
        require_storable_text(f->gettextbyname("blob_name"));
    }
    memo_start();
    try {
        for (int i = 0; i < files.count(); ++i) {
            TMemoRecdX* f = files.get_item(i);
            const bool stored = !f->isnullbyname("blob_id");
            if (!f->visible) {
                if (stored) memo_delete("blobs", {"blob_id", f->gettextbyname("blob_id")});
            } else if (!stored) {
                if (f->isnullbyname("blob_data")) continue;
                std::string link;
                ensurebloblink(record, link);
                memo_insert_blob("blobs",
                                 {"blob_id", sql_gen_id("gen_blid", 1), "blob_link", link, "blob_type", "0", "blob_file",
                                  f->gettextbyname("blob_file"), "blob_name", f->gettextbyname("blob_name"),
                                  "blob_data", sql_block()},
                                 f->getblockbyname("blob_data"));
            } else if (f->modified) {
                memo_update("blobs", {"blob_name", f->gettextbyname("blob_name")},
                            {"blob_id", f->gettextbyname("blob_id")});
            }
        }
        memo_commit();
    } catch (...) {
        memo_rollback();
        // The record may hold a link that was rolled back.
        const std::exception_ptr error = std::current_exception();
        try {
            refreshrecord(record);
        } catch (...) {
        }
        std::rethrow_exception(error);
    }
    refreshrecord(record);
}

std::string t_bookblob::ensure_link(TMemoRecdX* record, const std::string& owner_table, const std::string& key,
                                    const std::string& record_link, const std::string& record_key) {
    std::string link = record->gettextbyname(record_link);
    if (link != "null") return link;
    const std::string id = whole_number(record->gettextbyname(record_key.empty() ? key : record_key));
    const std::string read = "select blob_link from " + owner_table + " where " + key + "=" + id;
    link = memo_value(read);
    if (link == "null") {
        memo_exec("update " + owner_table + " set blob_link=? where " + key + "=? and blob_link is null",
                  {sql_param::of_text(memo_gen_id("gen_blid", "1")), sql_param::of_text(id)});
        link = memo_value(read);
    }
    record->settextbyname(record_link, link);
    return link;
}

void t_bookblob::write_link(const std::string& owner_table, const std::string& key) {
    const std::string id = whole_number(det(key));
    memo_exec("update " + owner_table + " set blob_link=? where " + key + "=? and blob_link is null",
              {sql_param::of_text(det("blob_link")), sql_param::of_text(id)});
    params->setvalue("det_blob_link", memo_value("select blob_link from " + owner_table + " where " + key + "=" + id));
}

}  // namespace tb
