#pragma once
#include <memory>
#include <string_view>

#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"

// Two variants of TMemoTableX that change only where values live.
namespace tb {

// Allocates every text and slot array one by one and releases it as soon as
// the value is changed or cleared; the arena receives nothing.
class TMemoSystTableX : public TMemoTableX {
public:
    TMemoSystTableX();
    ~TMemoSystTableX() override;

    void* allocmem(std::size_t size, std::size_t align = alignof(std::uint64_t)) override;
    void freemem(void* p) override;
};

// Keeps each text once in the process-wide text dictionary, shared by every
// link table; its records copy texts between each other by sharing. The
// dictionary lives while at least one link table exists.
class TMemoLinkTableX : public TMemoTableX {
public:
    TMemoLinkTableX();
    ~TMemoLinkTableX() override;

    std::unique_ptr<TMemoRecdX> newrecord() override;
    // The dictionary's cell of the text; the old cell is left alone.
    const char* storetext(const char* old, std::string_view text) override;

    // Number of living link tables.
    static int living();
};

class TMemoLinkRecdX : public TMemoRecdX {
public:
    using TMemoRecdX::TMemoRecdX;

    // From another link record's non-null text field into a text field: the
    // slot takes the same dictionary cell, with no conversion, no flag and
    // no edit-table copy. Otherwise as TMemoRecdX.
    void copyvalue(int i, const t_record& record, int j) override;
};

// A new empty table: kind 0 TMemoTableX, 1 TMemoSystTableX, any other
// TMemoLinkTableX.
std::unique_ptr<TMemoTableX> memo_newtable(int kind);

}  // namespace tb
