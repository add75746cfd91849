/*
 * Turns byte counts into the texts of the progress display: FormatSize scales a count by 1024
 * until it fits its unit, ProgressPercent turns a ratio into a clamped whole percentage, and
 * ProgressText joins three size texts into the line under the bar.
 */
#include "SizeText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::wstring FormatFloat(float value) {
    wchar_t text[64];
    std::swprintf(text, sizeof text / sizeof text[0], L"%.2f", static_cast<double>(value));
    return text;
}

std::wstring FormatSize(float bytes) {
    if (bytes == 0.0f) return FormatFloat(0.0f);
    static const wchar_t* const kUnits[] = {L"KB", L"MB", L"GB", L"TB", L"PB"};
    float value = bytes / 1024.0f;
    std::size_t unit = 0;
    // The unit + 1 bound stops scaling at PB, so a value already in PB keeps growing past 1024
    // instead of indexing past the table; fabs lets a negative value scale the same way.
    while (std::fabs(value) >= 1024.0f && unit + 1 < std::size(kUnits)) {
        value /= 1024.0f;
        ++unit;
    }
    return FormatFloat(value) + kUnits[unit];
}

int ProgressPercent(long long bytes, long long size) {
    if (size <= 0 || bytes <= 0) return 0;
    const double percent = static_cast<double>(bytes) / static_cast<double>(size) * 100.0;
    // The min holds bytes beyond size at 100; the cast truncates, so 99.9 shows as 99.
    return static_cast<int>(std::min(100.0, percent));
}

std::wstring ProgressText(long long bytes, long long size, long long rate) {
    return L"正在更新客户端文件:" + FormatSize(static_cast<float>(bytes)) + L"/" +
           FormatSize(static_cast<float>(size)) + L" 下载速度:" + FormatSize(static_cast<float>(rate)) + L"/S";
}
