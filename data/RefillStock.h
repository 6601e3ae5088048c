#pragma once
#include <optional>
#include <string>

namespace morvane {

// A stock that comes back one unit per refill period while it is below its maximum: a level's
// retries, the tournament tickets. The count and the start of the running period live in the store;
// the start is there only while the stock is below its maximum. Catching up after a long absence
// adds whole periods to the start, so the refill keeps its phase.
class RefillStock {
public:
    RefillStock(std::string countKey, std::string timestampKey, int maximum, double period);

    // The stored count within 0 … maximum; the maximum when nothing is stored.
    int available() const;
    bool isFull() const { return available() >= _maximum; }
    // Spends one unit, starting the refill period now when the stock was full. An empty stock
    // spends nothing, stores nothing and answers false.
    bool consume(double now);
    // One unit more while below the maximum; true when this filled the stock. The period start is
    // left to the caller.
    bool add();
    // Adds the units whose periods have passed by `now`. The time until the next unit, or none once
    // the stock is full; filling it forgets the period start.
    std::optional<double> refill(double now);
    void forgetPeriodStart();

    const std::string& countKey() const { return _countKey; }
    const std::string& timestampKey() const { return _timestampKey; }

private:
    // The stored period start; none when absent or not a number.
    std::optional<double> periodStart() const;
    void storeCount(int count) const;

    std::string _countKey;
    std::string _timestampKey;
    int _maximum;
    double _period;
};

}  // namespace morvane
