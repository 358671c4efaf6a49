// zbarimg as the reader of the bar codes the controls draw: a picture saved
// as PNG in the test's temporary folder and decoded by the command.
#pragma once
#include <QtCore/QString>
#include <QtGui/QImage>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace kvtest {

// zbarimg's reading of a picture ("" when it reads nothing or is missing).
inline std::string sZbar(const QImage& image, const char* pszNom) {
    const std::string sFichier = std::string(::testing::TempDir()) + pszNom + ".png";
    if (!image.save(QString::fromStdString(sFichier), "PNG")) return "";
    std::string s;
    FILE* pf = popen(("zbarimg -q --raw '" + sFichier + "' 2>/dev/null").c_str(), "r");
    if (!pf) return "";
    char sz[512];
    size_t n = 0;
    while ((n = std::fread(sz, 1, sizeof sz, pf)) > 0) s.append(sz, n);
    pclose(pf);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

inline bool bZbarDisponible() { return std::system("command -v zbarimg >/dev/null 2>&1") == 0; }

}  // namespace kvtest
