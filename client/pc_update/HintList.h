// The change notes of the update description: pieces cut at "," and shown
// as a numbered list.
#pragma once

#include <string>
#include <vector>

// Cuts at every ",": each cut ends a piece (empty pieces too); the text after
// the last "," is a piece unless it is empty. An empty text gives no piece.
std::vector<std::wstring> SplitHintList(const std::wstring& text);

// One line per piece: its number from 1, "：", the piece, a line feed.
std::wstring NumberedHints(const std::wstring& text);
