#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/tables/memo_table.h"
#include "core/tables/table_contracts.h"

// The named parameter list: text values under identifiers that compare
// without regard to case, held in an in-memory table (param_id, param_name,
// param_value, param_type: texts; param_editor: integer), one record per
// parameter in the order of creation. "null" is the null value; a hidden
// parameter is one whose record is not visible.
//
// Objects travel as typed references (setobject/getobject): the list neither
// owns them nor keeps them alive; reading one as another type raises.
namespace tb {

class TParam : public t_param {
public:
    static constexpr int fi_id = 0, fi_name = 1, fi_value = 2, fi_type = 3, fi_editor = 4;

    TParam();
    ~TParam() override;

    void settype(std::string_view id, std::string_view text) override;
    std::string gettype(std::string_view id) const override;
    void setname(std::string_view id, std::string_view text) override;
    std::string getname(std::string_view id) const override;
    bool exists(std::string_view id) const override;
    void setvalue(std::string_view id, std::string_view text) override;
    std::string getvalue(std::string_view id) const override;
    void setint(std::string_view id, std::int32_t x) override;
    std::int32_t getint(std::string_view id) const override;
    void setfloat(std::string_view id, double x) override;
    double getfloat(std::string_view id) const override;
    void setdttm(std::string_view id, tdatetime x) override;
    tdatetime getdttm(std::string_view id) const override;
    void setnull(std::string_view id, bool flag) override;
    bool isnull(std::string_view id) const override;
    void sethidden(std::string_view id, bool flag) override;
    bool gethidden(std::string_view id) const override;
    void assign(const t_param& list) override;

    // Stores a reference to an object (null stores "null"); the value text
    // becomes the object's address in decimal, for viewers.
    void setobject(std::string_view id, t_objref object);
    // The object of the parameter: null when its value is "null"; raises the
    // not-found error for a missing parameter and "Invalid class typecast"
    // when it holds no object or one of another type.
    template <class T>
    T* getobject(std::string_view id) const {
        return objectref(id).template get<T>();
    }
    t_objref objectref(std::string_view id) const;

    // The table that holds the parameters (for viewers).
    TMemoTableX& table() { return *table_; }
    const TMemoTableX& table() const { return *table_; }

    // Index of the parameter's record, −1 when none.
    int indexof(std::string_view id) const;

private:
    TMemoRecdX* require(std::string_view id) const;
    TMemoRecdX* obtain(std::string_view id);

    std::unique_ptr<TMemoTableX> table_;
};

}  // namespace tb
