#pragma once
// What the engine needs of the window that owns it: message pumping at every
// block and its few own message boxes. Every hook is optional; without a
// window the boxes answer No and show nothing.
#include <functional>
#include <optional>
#include <string>

namespace orvo::zip {

struct TZipUi {
    std::function<void()> processMessages;
    std::function<void(const std::string& caption, const std::string& text)> showMessage;
    std::function<bool(const std::string& caption, const std::string& text)> askYesNo;
    // The file dialog behind a ZipName ending in "?"; nullopt when cancelled.
    std::function<std::optional<std::string>()> chooseZipFile;
};

}  // namespace orvo::zip
