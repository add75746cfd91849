// Texts of the progress display: sizes with their unit, the percentage and
// the line under the progress bar.
#pragma once

#include <string>

// "%.2f" of the value.
std::wstring FormatFloat(float value);

// 0 gives "0.00" without a unit; otherwise KB, MB, GB, TB or PB, whichever
// keeps the magnitude below 1024 (PB at most): 1536 gives "1.50KB".
std::wstring FormatSize(float bytes);

// The whole percentage of `bytes` of `size`, clamped to 0..100; 0 when the
// size is 0 or below.
int ProgressPercent(long long bytes, long long size);

// "正在更新客户端文件:" bytes "/" size " 下载速度:" rate "/S", each as a size text.
std::wstring ProgressText(long long bytes, long long size, long long rate);
