#pragma once
// The words of the archive commands' questions and boxes, shared by the
// commands that ask and the dialogs that show them.
namespace orvo::archive::texts {

// The overwrite question's caption; its text is the full path of the target.
inline constexpr const char* kOverwriteCaption = "File Exists";
// Asked before zipping when "Zip Password" is checked.
inline constexpr const char* kPasswordCaption = "Password Protect?";
inline constexpr const char* kPasswordText = "Enter a password or Cancel for no password.";
// Asked when an entry's password check fails, and by "With Password...".
inline constexpr const char* kInvalidPasswordCaption = "Password Needed...";
inline constexpr const char* kInvalidPasswordText = "Enter password or click Abort to stop extraction.";

inline constexpr const char* kAskAbort = "\r\nDo you want to abort this operation?";
inline constexpr const char* kZipAborted = "\r\nZip operation has been aborted.";
inline constexpr const char* kUnzipAborted = "\r\nUnzip operation has been aborted.";
inline constexpr const char* kSelectDirectory = "\r\nYou must select a directory for the extracted files.";
inline constexpr const char* kCommentIntro = "Zip archive has a comment:\r\n\r\n";
inline constexpr const char* kBadCrc = "\r\nBAD CRC FOR FILE!\r\nCannot extract file: '";
inline constexpr const char* kDropZipFile = "\r\nYou must drop a zip file to convert.";
inline constexpr const char* kStubMissing = "\r\nFile not found: 'orvo.dat'.";
inline constexpr const char* kConvertedOne = "\r\nZip converted to self-extracting archive.";
inline constexpr const char* kConvertedMany = " zip files converted to self-extracting archive.";

}  // namespace orvo::archive::texts
