#pragma once
// What the text editor keeps in the settings file: gutter, colours and font.
#include "base/storedlook.h"

#include <string>

namespace editor {

struct EditorSettings {
    bool lines = true;  // the line-number gutter is shown
    base::StoredColor gutterColor = 16777215, gutterFontColor = 8421504, editorColor = 13150352;
    base::StoredColor highlightColor = base::kColorHighlight;  // written, never read back
    base::StoredColor editorFontColor = 16777215;
    std::string editorFontName = "Terminal";
    int editorFontSize = 9;
    base::FontStyle editorFontStyle = base::FontStyle::None;
};

}  // namespace editor
