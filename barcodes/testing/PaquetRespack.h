// Texts packed by the build's message packer (kvrespack), read back from the
// message table source it writes: the peer of the module's unpacking.
#pragma once
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

// Packs the texts (number -> UTF-8 text, French) with kvrespack and gives
// the packed bytes of each by number; empty when the packer failed.
inline std::map<int, std::vector<uint8_t>> PaquetsRespack(const char* pszRespack,
                                                         const std::map<int, std::string>& textes) {
    std::map<int, std::vector<uint8_t>> res;
    char szDossier[] = "/tmp/kvbarc_respackXXXXXX";
    if (!mkdtemp(szDossier)) return res;
    const std::string sEntree = std::string(szDossier) + "/messages.txt";
    const std::string sSortie = std::string(szDossier) + "/table.cpp";
    {
        std::ofstream f(sEntree);
        for (const auto& [n, s] : textes) f << n << "\tfr\t" << s << "\n";
    }
    const std::string sCommande = std::string(pszRespack) + " 77 " + sSortie + " " + sEntree;
    if (std::system(sCommande.c_str()) == 0) {
        std::ifstream f(sSortie);
        std::stringstream ss;
        ss << f.rdbuf();
        const std::string s = ss.str();
        // The French block's bytes: entries of u16 size, u16 number, u8
        // flags, u16 packed length, the packed bytes.
        const size_t nDebut = s.find("_pbyBufferRes_FR77[] = {");
        const size_t nFin = s.find("};", nDebut);
        std::vector<uint8_t> v;
        if (nDebut != std::string::npos && nFin != std::string::npos) {
            const std::string sBloc = s.substr(nDebut, nFin - nDebut);
            std::regex re("0x([0-9A-Fa-f]{2})");
            for (auto it = std::sregex_iterator(sBloc.begin(), sBloc.end(), re); it != std::sregex_iterator(); ++it)
                v.push_back(static_cast<uint8_t>(std::stoi((*it)[1].str(), nullptr, 16)));
        }
        for (size_t i = 0; i + 7 <= v.size();) {
            const size_t nTaille = v[i] | (v[i + 1] << 8);
            const int nNumero = v[i + 2] | (v[i + 3] << 8);
            const size_t nLongueur = v[i + 5] | (v[i + 6] << 8);
            if (nTaille < 7 || i + 7 + nLongueur > v.size()) break;
            res[nNumero] = std::vector<uint8_t>(v.begin() + i + 7, v.begin() + i + 7 + nLongueur);
            i += nTaille;
        }
    }
    std::remove(sEntree.c_str());
    std::remove(sSortie.c_str());
    rmdir(szDossier);
    return res;
}
