#pragma once

// The data set a data band walks. The engine never copies rows: a band walks
// first(), then while !eof() prints and calls next(); the values come through
// the report's value event. A detail band's data set goes to its first record
// once per record of the master band above it.
namespace tb::report {

class Dataset {
public:
    virtual ~Dataset() = default;

    // Before and after a preparation that uses the data set.
    virtual void init() {}
    virtual void exit() {}

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;

    // After the last record of a walk: drop the current record, so that the
    // footers and summaries printed afterwards show no row of the data set.
    virtual void clearCurrent() {}
};

}  // namespace tb::report
