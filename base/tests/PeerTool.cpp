#include "PeerTool.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>

bool bPeerCommande(const std::string& sCommande, std::string& out) {
    out.clear();
    FILE* f = popen(sCommande.c_str(), "r");
    if (!f) return false;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) out.append(buf, n);
    return pclose(f) == 0;
}

bool bPeerPython(const std::string& sProgramme, const std::string& sArguments, std::string& out) {
    char szNom[] = "/tmp/kvpeerXXXXXX";
    int fd = mkstemp(szNom);
    if (fd < 0) return false;
    bool bOk = write(fd, sProgramme.data(), sProgramme.size()) == static_cast<ssize_t>(sProgramme.size());
    close(fd);
    if (bOk) bOk = bPeerCommande(std::string("/usr/bin/python3 ") + szNom + " " + sArguments, out);
    unlink(szNom);
    return bOk;
}

std::string sHex(const std::string& bytes) {
    static const char* kChiffres = "0123456789abcdef";
    std::string s;
    for (unsigned char c : bytes) {
        s += kChiffres[c >> 4];
        s += kChiffres[c & 15];
    }
    return s;
}

std::string sDepuisHex(const std::string& hex) {
    std::string s;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) s += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return s;
}

std::vector<std::string> Mots(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> v;
    for (std::string w; in >> w;) v.push_back(w);
    return v;
}
