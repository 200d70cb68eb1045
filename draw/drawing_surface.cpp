#include "draw/drawing_surface.h"

namespace kolom {

std::string printedText(const std::vector<PrintItem>& items, const NumberStyle& style) {
    std::string line;
    for (const PrintItem& item : items)
        line += item.isNumber ? NumberItem(item.number, style) : item.text;
    return line;
}

} // namespace kolom
