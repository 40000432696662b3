#pragma once
// What the engine needs of the window that owns it: message pumping at every
// block, the prompt service for its few own boxes and questions, and the file
// dialog behind a ZipName ending in "?". Every hook is optional; without
// prompts the boxes show nothing and every question is answered No.
#include "base/prompts.h"

#include <functional>
#include <optional>
#include <string>

namespace orvo::zip {

struct TZipUi {
    std::function<void()> processMessages;
    base::Prompts* prompts = nullptr;
    // The file dialog behind a ZipName ending in "?"; nullopt when cancelled.
    std::function<std::optional<std::string>()> chooseZipFile;

    void showMessage(const std::string& caption, const std::string& text) const {
        if (prompts) prompts->information(caption, text);
    }
    bool askYesNo(const std::string& caption, const std::string& text) const {
        return prompts && prompts->yesNo(caption, text);
    }
};

}  // namespace orvo::zip
