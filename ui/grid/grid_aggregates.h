#pragma once

// Column aggregates over the rows a grid shows: the sum, average, minimum
// and maximum of a column's values, read as floating point (date-times as
// day numbers).
#include <string>
#include <vector>

namespace tb {

class t_grid;
class t_columnitem;

enum t_aggregate : int { agSum = 0, agAverage = 1, agMinimum = 2, agMaximum = 3 };

// The aggregate of the column's field over the grid's shown rows (its row
// list, in its order). Null values are left out: the sum of no values is 0;
// an average, minimum or maximum without a value (no rows, or only nulls)
// raises e_error, as does a column without a field in the grid's table or
// a value that does not read as a number.
double grid_aggregate(const t_grid& grid, const t_columnitem& item, int kind);

// Sums that must not be added together (amounts of different currencies):
// the field's sum over the shown rows for each value of the key field, in
// the order the keys first occur, with the label field's text of that key.
// Null amounts count 0.
struct t_keyedsum {
    std::string key;
    std::string label;
    double sum = 0;
};
std::vector<t_keyedsum> grid_sums_by(const t_grid& grid, const std::string& key_field, const std::string& label_field,
                                     const std::string& field);
// The sums as money, each followed by its label: "5 338.20 руб.     3.00 $".
std::string keyed_sums_text(const std::vector<t_keyedsum>& sums);

}  // namespace tb
