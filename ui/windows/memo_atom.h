#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/string_list.h"
#include "ui/controls/edit_x.h"

// The filter definition of a list window: named filter values (atoms), each
// with a caption, a default, an editor kind and the refresh level a change of
// it demands. The list window stores every atom's value as a parameter named
// after the atom's field before it loads, and its "Filter" button opens a
// dialog built from the visible atoms.
namespace tb {

// Editor of an atom in the filter dialog.
enum t_atomkind : std::uint8_t { akNone, akEdit, akDtpk, akComb };

// Refresh levels: 0 keep the loaded rows, 1 re-filter, 2 recompute after
// load and re-filter, 3 reload.
enum t_calctype : std::uint8_t { ctNone = 0, ctBath = 1, ctSolv = 2, ctLoad = 3 };

// The enumeration's name ("ctNone" ... "ctLoad").
const char* calctype_name(t_calctype t);

class t_atoms;
class t_memoatom;

class t_atom {
public:
    explicit t_atom(t_atoms* collection = nullptr);
    t_atom(const t_atom&) = delete;
    t_atom& operator=(const t_atom&) = delete;

    const std::string& FieldName() const { return field_name_; }
    void setFieldName(const std::string& v) { field_name_ = v; }
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& v) { caption_ = v; }
    // The stored default; when it is empty and the atom is a choice atom
    // with keys, the first key becomes the stored default.
    std::string ValueDef();
    void setValueDef(const std::string& v) { value_def_ = v; }
    t_atomkind Kind() const { return kind_; }
    void setKind(t_atomkind k) { kind_ = k; }
    t_textkind KindText() const { return kind_text_; }
    void setKindText(t_textkind k) { kind_text_ = k; }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool Visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    tslst& Nicks() { return nicks_; }
    const tslst& Nicks() const { return nicks_; }
    tslst& Keys() { return keys_; }
    const tslst& Keys() const { return keys_; }
    t_calctype CalcType() const { return calc_type_; }
    void setCalcType(t_calctype t) { calc_type_ = t; }

    // The value; the default while it is "null".
    std::string getvalue();
    // The previous value becomes the current one, then the value the text.
    void setvalue(const std::string& text);
    void clearvalue() { setvalue("null"); }
    // The current value differs from the one before the last assignment.
    bool changed();
    // The assigned value as stored ("null" when unset) and the one before.
    const std::string& rawvalue() const { return value_; }
    const std::string& previousvalue() const { return previous_; }

    // The value for display: a date atom's date in words (the raw value
    // when it is no date), a choice atom's nick when the nicks and keys
    // match one to one, the value itself otherwise.
    std::string displaytext();

    void addchoice(const std::string& nick, const std::string& key);
    void clearchoices();

    // Copies everything but the value and the previous value.
    void assign(t_atom& other);
    // The caption, or the class name when there is none.
    std::string displayname() const;

    t_atoms* collection() const { return collection_; }
    // The control made for the atom while the filter dialog is open.
    QPointer<QWidget> editor;

private:
    t_atoms* collection_;
    std::string field_name_;
    std::string caption_;
    std::string value_def_;
    std::string previous_;
    std::string value_ = "null";
    t_atomkind kind_ = akEdit;
    t_textkind kind_text_ = tkNone;
    bool enabled_ = true;
    bool visible_ = true;
    tslst nicks_;
    tslst keys_;
    t_calctype calc_type_ = ctNone;
};

// The atoms of a filter definition, in order; owns them.
class t_atoms {
public:
    explicit t_atoms(t_memoatom* owner = nullptr) : owner_(owner) {}
    t_atoms(const t_atoms&) = delete;
    t_atoms& operator=(const t_atoms&) = delete;

    int count() const { return static_cast<int>(items_.size()); }
    t_atom* item(int i) const;
    t_atom* operator[](int i) const { return item(i); }
    // Appends a new atom.
    t_atom* add();
    void remove(int i);
    void clear() { items_.clear(); }
    t_memoatom* owner() const { return owner_; }

    // Iterates the atoms as t_atom pointers.
    class iterator {
    public:
        using base = std::vector<std::unique_ptr<t_atom>>::const_iterator;
        explicit iterator(base it) : it_(it) {}
        t_atom* operator*() const { return it_->get(); }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const iterator& other) const { return it_ == other.it_; }

    private:
        base it_;
    };
    iterator begin() const { return iterator(items_.begin()); }
    iterator end() const { return iterator(items_.end()); }

private:
    t_memoatom* owner_;
    std::vector<std::unique_ptr<t_atom>> items_;
};

class t_memoatom : public QObject {
public:
    explicit t_memoatom(QObject* owner = nullptr);

    t_atoms& atoms() { return atoms_; }
    const t_atoms& atoms() const { return atoms_; }

    // The atom of the field, compared without regard to case; the last of
    // several; null when none.
    t_atom* findatom(const std::string& field_name) const;
    // Every value back to "null"; the level of the atoms that changed.
    t_calctype reset();
    // The highest refresh level among the changed atoms.
    t_calctype calctype() const;
    // The filter dialog over the visible atoms; the level demanded by what
    // the user changed, ctNone when nothing changed or it was cancelled.
    t_calctype execute();

private:
    t_atoms atoms_;
};

// The class named by the windows.
class TMemoAtomX : public t_memoatom {
public:
    using t_memoatom::t_memoatom;
};

}  // namespace tb
