#include "core/tables/memo_variants.h"

#include <cstdlib>
#include <new>

#include "core/tables/memo_index.h"

namespace tb {

namespace {
int g_link_tables = 0;
}

// ---- TMemoSystTableX ----

TMemoSystTableX::TMemoSystTableX() { frees_texts_ = true; }

// The records must go while this class's freemem still runs.
TMemoSystTableX::~TMemoSystTableX() { clear(); }

void* TMemoSystTableX::allocmem(std::size_t size, std::size_t) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void TMemoSystTableX::freemem(void* p) { std::free(p); }

// ---- TMemoLinkTableX ----

TMemoLinkTableX::TMemoLinkTableX() {
    ++g_link_tables;
    memo_detail::dictionary_acquire();
}

TMemoLinkTableX::~TMemoLinkTableX() {
    clear();
    --g_link_tables;
    memo_detail::dictionary_release();
}

int TMemoLinkTableX::living() { return g_link_tables; }

std::unique_ptr<TMemoRecdX> TMemoLinkTableX::newrecord() { return std::make_unique<TMemoLinkRecdX>(this); }

const char* TMemoLinkTableX::storetext(const char*, std::string_view text) { return intern_string(text); }

// ---- TMemoLinkRecdX ----

void TMemoLinkRecdX::copyvalue(int i, const t_record& record, int j) {
    checkindex(i);
    if (auto* other = dynamic_cast<const TMemoLinkRecdX*>(&record)) {
        other->checkindex(j);
        // Only a text cell of the dictionary may be shared: the other
        // field must be a text field too.
        if (typeat(i) == ftChar && other->typeat(j) == ftChar && other->rawslot(j) != 0) {
            setrawslot(i, other->rawslot(j));
            return;
        }
    }
    TMemoRecdX::copyvalue(i, record, j);
}

std::unique_ptr<TMemoTableX> memo_newtable(int kind) {
    if (kind == 0) return std::make_unique<TMemoTableX>();
    if (kind == 1) return std::make_unique<TMemoSystTableX>();
    return std::make_unique<TMemoLinkTableX>();
}

}  // namespace tb
