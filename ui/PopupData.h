#pragma once
#include <any>
#include <functional>
#include <vector>

namespace CorvaneLab {

// Data handed to a popup when it opens, and back to its caller when it closes.
using PopupData = std::vector<std::any>;
// The closing callback: the popup controller always passes cancelled false.
using PopupClosed = std::function<void(bool cancelled, const PopupData& outData)>;

} // namespace CorvaneLab
