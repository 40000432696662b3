#pragma once
// Where the About box links lead.
namespace app::ui {
inline constexpr const char* kProductWebPage = "https://orvo.example.org/";
inline constexpr const char* kSupportMail = "support@orvo.example.org";
}  // namespace app::ui
