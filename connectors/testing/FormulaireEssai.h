// The name=value pairs of a form body or a query as the loopback providers
// of the tests read them: split at "&" and the first "=", "+" read as a
// space, %XX escapes decoded; a later name replaces an earlier one.
#pragma once
#include <map>
#include <string>

namespace kvggl_essai {
inline std::map<std::string, std::string> Paires(const std::string& s) {
    auto decode = [](const std::string& t) {
        std::string r;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '+') {
                r += ' ';
            } else if (t[i] == '%' && i + 2 < t.size()) {
                r += static_cast<char>(std::stoi(t.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                r += t[i];
            }
        }
        return r;
    };
    std::map<std::string, std::string> m;
    size_t i = 0;
    while (i <= s.size()) {
        size_t f = s.find('&', i);
        if (f == std::string::npos) f = s.size();
        const std::string p = s.substr(i, f - i);
        const size_t e = p.find('=');
        if (!p.empty()) m[decode(p.substr(0, e))] = e == std::string::npos ? "" : decode(p.substr(e + 1));
        i = f + 1;
    }
    return m;
}
}  // namespace kvggl_essai
