#pragma once
// A listed load as the window's slenderness check takes it.

#include "storage/beban_file.h"

namespace kolom {

inline Load bebanLangsing(const Beban& b) {
    return toLoad(b);
}

} // namespace kolom
