#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/table_contracts.h"

// One record of an in-memory table: one compact 8-byte value slot per field
// (0 = null), typed reads and writes that convert between the field types,
// and the flags of t_record.
//
// Slot contents by the field's type (the table's descriptors give it):
//   ftIntg          the integer in the low 32 bits, 0 and −2147483648 swapped
//                   (so 0 is not null; −2147483648 cannot be held)
//   ftDttm, ftPres  the double's bits, xor-ed with a NaN pattern that is never
//                   stored, so that 0.0 is not null
//   ftChar          a text cell: 32-bit length, the bytes and a zero, from the
//                   table's storetext
//   ftMemo, ftBlob  a block: 32-bit length and the bytes, from storeblock;
//                   the length's top bit marks a block cut from the table's
//                   arena (a loaded stream) rather than allocated alone
namespace tb {

class TMemoTableX;

namespace memo_detail {

// A stored text or block: its length, then the bytes.
inline std::uint32_t cell_size(const char* cell) {
    std::uint32_t n;
    __builtin_memcpy(&n, cell, sizeof n);
    return n;
}
inline const char* cell_data(const char* cell) { return cell + sizeof(std::uint32_t); }
// A text cell that many records of one table share (TMemoTableX::sharedtext)
// carries this mark in its length word: it is never changed in place nor
// released on its own.
inline constexpr std::uint32_t kSharedText = 0x80000000u;
inline bool text_shared(const char* cell) { return (cell_size(cell) & kSharedText) != 0; }
inline std::string_view cell_view(const char* cell) {
    return std::string_view(cell_data(cell), cell_size(cell) & ~kSharedText);
}

// Blocks: the length without the arena mark, and the bytes.
inline constexpr std::uint32_t kArenaBlock = 0x80000000u;
inline std::uint32_t block_size(const char* cell) { return cell_size(cell) & ~kArenaBlock; }
inline bool block_in_arena(const char* cell) { return (cell_size(cell) & kArenaBlock) != 0; }
inline std::string_view block_view(const char* cell) { return std::string_view(cell_data(cell), block_size(cell)); }

inline constexpr std::uint64_t kFloatMask = 0x7FF4C0DE00000001ull;
inline std::uint64_t encode_float(double x) {
    std::uint64_t bits;
    __builtin_memcpy(&bits, &x, sizeof bits);
    // The one NaN pattern that would read as null becomes the plain NaN.
    if (bits == kFloatMask) bits = 0x7FF8000000000000ull;
    return bits ^ kFloatMask;
}
inline double decode_float(std::uint64_t slot) {
    std::uint64_t bits = slot ^ kFloatMask;
    double x;
    __builtin_memcpy(&x, &bits, sizeof x);
    return x;
}
inline std::uint64_t encode_int(std::int32_t x) {
    auto u = static_cast<std::uint32_t>(x);
    if (u == 0) u = 0x80000000u;
    else if (u == 0x80000000u) u = 0;
    return u;
}
inline std::int32_t decode_int(std::uint64_t slot) {
    auto u = static_cast<std::uint32_t>(slot);
    if (u == 0x80000000u) u = 0;
    return static_cast<std::int32_t>(u);
}

}  // namespace memo_detail

class TMemoRecdX : public t_record {
public:
    // A new record of the table: all flags clear except visible, no slots;
    // the table rebuilds it before storing it.
    explicit TMemoRecdX(TMemoTableX* table);
    ~TMemoRecdX() override;
    TMemoRecdX(const TMemoRecdX&) = delete;
    TMemoRecdX& operator=(const TMemoRecdX&) = delete;

    TMemoTableX* owner() const { return owner_; }
    t_table* table() const override;

    int count() const override { return count_; }
    std::string gettext(int i) const override;
    void settext(int i, std::string_view text) override;
    std::int32_t getint(int i) const override;
    void setint(int i, std::int32_t x) override;
    double getfloat(int i) const override;
    void setfloat(int i, double x) override;
    tdatetime getdttm(int i) const override;
    void setdttm(int i, tdatetime x) override;
    bool isnull(int i) const override;
    void setnull(int i, bool flag) override;
    t_block getblock(int i) const override;
    void setblock(int i, t_block block) override;

    void settextbyname(std::string_view name, std::string_view text) override;
    std::string gettextbyname(std::string_view name) const override;
    void setintbyname(std::string_view name, std::int32_t x) override;
    std::int32_t getintbyname(std::string_view name) const override;
    void setfloatbyname(std::string_view name, double x) override;
    double getfloatbyname(std::string_view name) const override;
    void setdttmbyname(std::string_view name, tdatetime x) override;
    tdatetime getdttmbyname(std::string_view name) const override;
    void setnullbyname(std::string_view name, bool flag) override;
    bool isnullbyname(std::string_view name) const override;
    void setblockbyname(std::string_view name, t_block block) override;
    t_block getblockbyname(std::string_view name) const override;

    void freevalues() override;
    int fieldindex(std::string_view name) const override;
    void rebuild() override;
    void reset() override;
    void assign(const t_record& record) override;
    void copyvalue(int i, const t_record& record, int j) override;
    void assignvalues(const t_record& record) override;
    void setvalues(const std::vector<std::string>& texts) override;
    void setvaluerec(std::string_view name, const t_record& record, std::string_view other_name) override;
    bool compareval(int mode, const std::vector<std::string>& names,
                    const std::vector<std::string>& texts) const override;
    void addfloat(int i, double x) override;
    void addfloatbyname(std::string_view name, double x) override;
    void acceptchanges() override;

    // Text field i takes a cell of this record's table's sharedtext: no copy
    // of the text. A field of another type takes the text as settext would.
    void setsharedcell(int i, const char* cell);

    // The stored text of an ftChar field without a copy: empty for null
    // values and for other types. Valid until the value changes.
    std::string_view textview(int i) const;
    // The type of field i (checked index).
    t_fieldtype fieldtype(int i) const;
    // Appends the display text of field i (gettext) to out.
    void appendtext(int i, std::string& out) const;

protected:
    friend class TMemoTableX;
    friend class TMemoLinkRecdX;
    friend class TParam;

    std::uint64_t rawslot(int i) const { return slots_[i]; }
    void setrawslot(int i, std::uint64_t v) { slots_[i] = v; }
    void checkindex(int i) const;
    int nameindex(std::string_view name) const;
    t_fieldtype typeat(int i) const;

    // Stores without comparison or flags (the write paths below decide).
    void store_int(int i, std::int32_t x);
    void store_double(int i, double x);
    void store_text(int i, std::string_view text);
    void store_block(int i, std::string_view bytes);
    void release(int i);
    // Gives back the memory of value i's cell, slot s (not null): texts only
    // when `texts`, and never a shared one.
    void freecell(int i, std::uint64_t s, bool texts);
    void logedit();
    void mark_changed() { changed = true; modified = true; }
    // Releases every value and the slot array, without logging.
    void dropvalues();

private:
    // The reads and writes of numbers, one for each kind: ftIntg (int32),
    // ftPres and ftDttm (double).
    template <t_fieldtype Kind>
    auto readnumber(int i) const;
    template <t_fieldtype Kind, typename T>
    void writenumber(int i, T x);

    TMemoTableX* owner_;
    std::uint64_t* slots_ = nullptr;
    std::int32_t count_ = 0;
    // Cut from the table's arena together with its slots (the table then
    // ends it without freeing its memory).
    bool in_arena_ = false;
};

}  // namespace tb
