#pragma once
// The one error type of the engine: a recalculation refused, with every reason
// the user must see, in Indonesian.

#include <stdexcept>
#include <string>
#include <vector>

namespace kolom {

class Refusal : public std::runtime_error {
public:
    explicit Refusal(std::vector<std::string> reasons);
    const std::vector<std::string>& reasons() const noexcept { return reasons_; }

private:
    std::vector<std::string> reasons_;
};

} // namespace kolom
