/*
 * Gives the bytes each LineBreak writes; a value outside the four falls back to "\n".
 */
#include "editor/core/linebreaks.h"

namespace editor {

std::string_view breakText(LineBreak lineBreak) {
    switch (lineBreak) {
    case LineBreak::CrLf: return "\r\n";
    case LineBreak::Lf: return "\n";
    case LineBreak::Cr: return "\r";
    case LineBreak::LfCr: return "\n\r";
    }
    return "\n";
}

}  // namespace editor
