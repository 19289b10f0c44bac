#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/string_list.h"

// The abstract classes through which the whole program handles tabular data:
// a record, a table, a loader from a query, an executor of a statement, a
// named parameter list and the data class of a window. Each is implemented
// once (TMemoRecdX, TMemoTableX, the loader and executor of core/db, TParam);
// the books, journals and reports implement t_custrept.
namespace tb {

class TMemoTableX;
class TMemoRecdX;
class TParam;

// Field types of in-memory tables; the order is part of the stream format.
enum t_fieldtype : std::uint8_t { ftIntg = 0, ftDttm = 1, ftPres = 2, ftChar = 3, ftMemo = 4, ftBlob = 5 };

// "ftIntg" … "ftBlob".
const char* fieldtype_name(t_fieldtype type);
// The type of a name, compared exactly; any other name gives ftChar.
t_fieldtype fieldtype_value(std::string_view name);

// A block of bytes as passed to and from records: a size and the address of
// the bytes. What a record's getblock returns still belongs to the record.
struct t_block {
    std::int32_t size = 0;
    const char* data = nullptr;

    t_block() = default;
    t_block(const char* bytes, std::int32_t length) : size(length), data(bytes) {}
    explicit t_block(std::string_view bytes)
        : size(static_cast<std::int32_t>(bytes.size())), data(bytes.data()) {}
    std::string_view view() const {
        return data ? std::string_view(data, static_cast<std::size_t>(size)) : std::string_view();
    }
};

// Base of the objects that travel by reference (parameter lists, record
// links): a typed reference to a t_object is checked with dynamic_cast.
class t_object {
public:
    virtual ~t_object() = default;
};

// A non-owning, typed reference to an object, checked on read: reading it as
// another type raises "Invalid class typecast" instead of handing out a
// pointer of the wrong kind. Objects derived from t_object may be read as any
// of their bases; others only as exactly the type they were stored as.
class t_objref {
public:
    t_objref() = default;
    t_objref(std::nullptr_t) {}
    template <class T>
    t_objref(T* object) {
        using U = std::remove_cv_t<T>;
        if (!object) return;
        if constexpr (std::is_base_of_v<t_object, U>) {
            ptr_ = static_cast<const void*>(static_cast<const t_object*>(object));
            type_ = &typeid(t_object);
        } else {
            ptr_ = static_cast<const void*>(object);
            type_ = &typeid(U);
        }
    }

    bool empty() const { return ptr_ == nullptr; }
    explicit operator bool() const { return ptr_ != nullptr; }
    bool operator==(const t_objref& other) const { return ptr_ == other.ptr_; }

    // True when the reference is empty or reads as a T.
    template <class T>
    bool holds() const {
        if (!ptr_) return true;
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_base_of_v<t_object, U>) {
            return *type_ == typeid(t_object) &&
                   dynamic_cast<const U*>(static_cast<const t_object*>(ptr_)) != nullptr;
        } else {
            return *type_ == typeid(U);
        }
    }
    // The object, or null for an empty reference; a reference to an object
    // of another type raises.
    template <class T>
    T* get() const {
        if (!ptr_) return nullptr;
        if (!holds<T>()) bad_cast();
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_base_of_v<t_object, U>) {
            return const_cast<U*>(dynamic_cast<const U*>(static_cast<const t_object*>(ptr_)));
        } else {
            return const_cast<U*>(static_cast<const U*>(ptr_));
        }
    }
    // The address, for display only.
    std::uintptr_t address() const { return reinterpret_cast<std::uintptr_t>(ptr_); }

private:
    [[noreturn]] static void bad_cast();

    const void* ptr_ = nullptr;
    const std::type_info* type_ = nullptr;
};

class t_table;

// A record: one value per field of its table, typed accessors by index and
// by name that convert between the field types, and the flags that windows
// and grids use.
class t_record : public t_object {
public:
    // Set by every change of a value; cleared only by acceptchanges.
    bool changed = false;
    // The grid's position mark.
    bool marked = false;
    // The user's check mark or selection of the record.
    bool checked = false;
    // Set by every change of a value; cleared by acceptchanges, assignvalues,
    // setvalues and by the grid after posting an edit.
    bool modified = false;
    // Cleared by filters to hide the record.
    bool visible = true;
    // The record this one is a copy of (addfrom, edit table); null otherwise.
    t_record* source = nullptr;
    // Free for the application; the framework never reads or writes it.
    t_objref link;

    virtual t_table* table() const = 0;

    virtual int count() const = 0;
    virtual std::string gettext(int i) const = 0;
    virtual void settext(int i, std::string_view text) = 0;
    virtual std::int32_t getint(int i) const = 0;
    virtual void setint(int i, std::int32_t x) = 0;
    virtual double getfloat(int i) const = 0;
    virtual void setfloat(int i, double x) = 0;
    virtual tdatetime getdttm(int i) const = 0;
    virtual void setdttm(int i, tdatetime x) = 0;
    virtual bool isnull(int i) const = 0;
    virtual void setnull(int i, bool flag) = 0;
    virtual t_block getblock(int i) const = 0;
    virtual void setblock(int i, t_block block) = 0;
    virtual void settextbyname(std::string_view name, std::string_view text) = 0;
    virtual std::string gettextbyname(std::string_view name) const = 0;
    virtual void setintbyname(std::string_view name, std::int32_t x) = 0;
    virtual std::int32_t getintbyname(std::string_view name) const = 0;
    virtual void setfloatbyname(std::string_view name, double x) = 0;
    virtual double getfloatbyname(std::string_view name) const = 0;
    virtual void setdttmbyname(std::string_view name, tdatetime x) = 0;
    virtual tdatetime getdttmbyname(std::string_view name) const = 0;
    virtual void setnullbyname(std::string_view name, bool flag) = 0;
    virtual bool isnullbyname(std::string_view name) const = 0;
    virtual void setblockbyname(std::string_view name, t_block block) = 0;
    virtual t_block getblockbyname(std::string_view name) const = 0;
    virtual void freevalues() = 0;
    virtual int fieldindex(std::string_view name) const = 0;
    virtual void rebuild() = 0;
    virtual void reset() = 0;
    virtual void assign(const t_record& record) = 0;
    virtual void copyvalue(int i, const t_record& record, int j) = 0;
    virtual void assignvalues(const t_record& record) = 0;
    virtual void setvalues(const std::vector<std::string>& texts) = 0;
    virtual void setvaluerec(std::string_view name, const t_record& record, std::string_view other_name) = 0;
    virtual bool compareval(int mode, const std::vector<std::string>& names,
                            const std::vector<std::string>& texts) const = 0;
    virtual void addfloat(int i, double x) = 0;
    virtual void addfloatbyname(std::string_view name, double x) = 0;
    virtual void acceptchanges() = 0;
};

// A table: field descriptors, records, sort keys, the statement that filled it.
class t_table : public t_object {
public:
    std::string tablename;
    // The server's plan of the statement that filled the table.
    std::string plan;
    // How long the last load took, in days.
    double querytime = 0;
    // The distinct upper-case names of the source tables of the columns,
    // joined by ",".
    std::string relations;
};

// Fills a table from one select. Implemented by the database layer.
class t_load : public t_object {
public:
    bool showprogress = false;     // show the progress window while rows load
    bool appendmode = false;       // keep existing records and fields
    std::int32_t rowlimit = -1;    // −1 for all rows

    virtual tslst& sql() = 0;
    virtual void run() = 0;
};

// Runs one statement without result rows. Implemented by the database layer.
class t_exec : public t_object {
public:
    virtual tslst& sql() = 0;
    virtual void run() = 0;
};

// A named parameter list (implemented by TParam).
class t_param : public t_object {
public:
    virtual void settype(std::string_view id, std::string_view text) = 0;
    virtual std::string gettype(std::string_view id) const = 0;
    virtual void setname(std::string_view id, std::string_view text) = 0;
    virtual std::string getname(std::string_view id) const = 0;
    virtual bool exists(std::string_view id) const = 0;
    virtual void setvalue(std::string_view id, std::string_view text) = 0;
    virtual std::string getvalue(std::string_view id) const = 0;
    virtual void setint(std::string_view id, std::int32_t x) = 0;
    virtual std::int32_t getint(std::string_view id) const = 0;
    virtual void setfloat(std::string_view id, double x) = 0;
    virtual double getfloat(std::string_view id) const = 0;
    virtual void setdttm(std::string_view id, tdatetime x) = 0;
    virtual tdatetime getdttm(std::string_view id) const = 0;
    virtual void setnull(std::string_view id, bool flag) = 0;
    virtual bool isnull(std::string_view id) const = 0;
    virtual void sethidden(std::string_view id, bool flag) = 0;
    virtual bool gethidden(std::string_view id) const = 0;
    virtual void assign(const t_param& list) = 0;
};

// The data class of a window: fills the window's table and writes its rows.
// Made through create<T>(table, ...) so that init runs on the finished
// object; freed through its deleter, which runs done first.
class t_custrept : public t_object {
public:
    struct deleter {
        void operator()(t_custrept* object) const {
            if (!object) return;
            object->done();
            delete object;
        }
    };
    template <class T>
    using ptr = std::unique_ptr<T, deleter>;

    // Makes a T over the table and runs its init.
    template <class T, class... A>
    static ptr<T> create(TMemoTableX* table, A&&... args) {
        ptr<T> object(new T(table, std::forward<A>(args)...));
        object->init();
        return object;
    }

    TMemoTableX* table = nullptr;   // the table the data class fills (not owned)
    TParam* params = nullptr;       // the window's parameters (set by the window, not owned)
    std::int32_t spare = 0;         // free for the data classes

    virtual bool insert() = 0;
    virtual bool insertitem() = 0;
    virtual bool update(t_record* record) = 0;
    virtual bool delete_(t_record* record) = 0;
    virtual void init() = 0;
    virtual void load() = 0;
    virtual void afterload() = 0;
    virtual void filter() = 0;
    virtual void done() = 0;

protected:
    explicit t_custrept(TMemoTableX* owner_table) : table(owner_table) {}
};

// Writes the block's bytes as the file (replacing it), readable by its owner
// only; a link under the name is replaced, never followed.
void save_block_tofile(const std::string& file, t_block block);
// Sets prefix + field name to the record's display text of each field.
void record_toparams(const TMemoRecdX& record, t_param& params, std::string_view prefix);

}  // namespace tb
