#pragma once
// A listed load as the slenderness check takes it, the same for kolom-batch and the window.

#include "engine/kelangsingan.h"
#include "storage/beban_file.h"

namespace kolom {

inline BebanLangsing bebanLangsing(const Beban& b) {
    BebanLangsing l;
    l.Pu = b.Pu;
    l.Mux = b.Mu;
    l.Muy = b.Muy;
    l.M1x = b.M1x;
    l.M1y = b.M1y;
    l.betaDns = b.betaDns;
    return l;
}

} // namespace kolom
