#pragma once

// Column aggregates over the rows a grid shows: the sum, average, minimum
// and maximum of a column's values, read as floating point (date-times as
// day numbers).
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

}  // namespace tb
