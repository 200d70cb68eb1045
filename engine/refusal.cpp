/*
 * Gives the error its what() text: the first reason, or a fallback when the list is empty.
 */
#include "engine/refusal.h"

namespace kolom {

Refusal::Refusal(std::vector<std::string> reasons)
    : std::runtime_error(reasons.empty() ? std::string("perhitungan ditolak") : reasons.front()),
      reasons_(std::move(reasons)) {}

} // namespace kolom
