#include "base/testing/PeerTool.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

bool bPeerCommande(const std::string& sCommande, std::string& out) {
    out.clear();
    FILE* f = popen(sCommande.c_str(), "r");
    if (!f) return false;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) out.append(buf, n);
    return pclose(f) == 0;
}

namespace {
// A temporary file holding the given bytes, removed with the object.
class CFichierTemporaire {
public:
    explicit CFichierTemporaire(const std::string& sContenu) {
        int fd = mkstemp(m_szNom);
        if (fd < 0) {
            m_szNom[0] = 0;
            return;
        }
        m_bOk = write(fd, sContenu.data(), sContenu.size()) == static_cast<ssize_t>(sContenu.size());
        close(fd);
    }
    ~CFichierTemporaire() {
        if (m_szNom[0]) unlink(m_szNom);
    }
    CFichierTemporaire(const CFichierTemporaire&) = delete;
    CFichierTemporaire& operator=(const CFichierTemporaire&) = delete;

    bool bOk() const { return m_bOk; }
    const char* pszNom() const { return m_szNom; }

private:
    char m_szNom[20] = "/tmp/kvpeerXXXXXX";
    bool m_bOk = false;
};
}  // namespace

bool bPeerCommandeSurFichier(const std::string& sCommande, const std::string& sOctets, std::string& out) {
    out.clear();
    CFichierTemporaire fichier(sOctets);
    return fichier.bOk() && bPeerCommande(sCommande + " " + fichier.pszNom(), out);
}

bool bPeerPython(const std::string& sProgramme, const std::string& sArguments, std::string& out) {
    CFichierTemporaire programme(sProgramme);
    return programme.bOk() &&
           bPeerCommande(std::string("/usr/bin/python3 ") + programme.pszNom() + " " + sArguments, out);
}

bool bPeerPythonEntree(const std::string& sProgramme, const std::string& sEntree, std::string& out) {
    CFichierTemporaire entree(sEntree);
    return entree.bOk() && bPeerPython(sProgramme, std::string("< ") + entree.pszNom(), out);
}

bool bPeerPythonMots(const std::string& sProgramme, const std::string& sArguments, std::vector<std::string>& mots) {
    std::string s;
    if (!bPeerPython(sProgramme, sArguments, s)) return false;
    mots = Mots(s);
    return true;
}

bool bPeerPythonTextes(const std::vector<SPeerTexte>& lignes, const std::string& sCorps,
                       std::vector<std::string>& mots) {
    // Each row travels as one word: the label, then ",<code point>" for each
    // character (an empty text still makes a word).
    std::string sArguments;
    for (const SPeerTexte& l : lignes) {
        sArguments += l.sEtiquette;
        for (wchar_t c : l.texte) (sArguments += ',') += std::to_string(static_cast<long>(c));
        sArguments += ' ';
    }
    std::string sProgramme =
        "import sys\n"
        "for a in sys.argv[1:]:\n"
        "    p = a.split(',')\n"
        "    e, t = p[0], ''.join(chr(int(x)) for x in p[1:])\n";
    std::istringstream corps(sCorps);
    for (std::string sLigne; std::getline(corps, sLigne);) sProgramme += "    " + sLigne + "\n";
    return bPeerPythonMots(sProgramme, sArguments, mots);
}

bool bPeerUTF8Strict(const std::string& sMotsHex, std::vector<std::string>& mots) {
    const char* kProgramme =
        "import sys\n"
        "for h in sys.argv[1:]:\n"
        "    try: bytes.fromhex(h).decode('utf-8'); print('ok')\n"
        "    except UnicodeDecodeError: print('refused')\n";
    return bPeerPythonMots(kProgramme, sMotsHex, mots);
}

bool bPeerParOctet(const std::string& sCodec, const std::string& sFonction, std::vector<int>& valeurs) {
    std::string sProgramme = sFonction +
                             "\nout = []\n"
                             "for b in range(256):\n"
                             "    try: c = bytes([b]).decode('" +
                             sCodec +
                             "')\n"
                             "    except UnicodeDecodeError: out.append(-1); continue\n"
                             "    out.append(f(c))\n"
                             "print(' '.join(map(str, out)))\n";
    std::vector<std::string> mots;
    if (!bPeerPythonMots(sProgramme, "", mots)) return false;
    valeurs.clear();
    for (const std::string& m : mots) valeurs.push_back(std::stoi(m));
    return true;
}

bool bPeerEncodables(const std::string& sCodec, int nLimite, std::map<int, int>& octets) {
    std::string sProgramme = "for c in range(" + std::to_string(nLimite) +
                             "):\n"
                             "    if 0xD800 <= c < 0xE000: continue\n"
                             "    try: print(c, chr(c).encode('" +
                             sCodec +
                             "')[0])\n"
                             "    except UnicodeEncodeError: pass\n";
    std::vector<std::string> mots;
    if (!bPeerPythonMots(sProgramme, "", mots) || mots.size() % 2) return false;
    octets.clear();
    for (size_t i = 0; i < mots.size(); i += 2) octets[std::stoi(mots[i])] = std::stoi(mots[i + 1]);
    return true;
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

std::vector<uint8_t> vOctetsAleatoires(size_t n, uint32_t nGraine) {
    std::mt19937 g(nGraine);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = uint8_t(g());
    return v;
}

std::vector<uint8_t> vDepuisHex(const std::string& hex) {
    std::string s = sDepuisHex(hex);
    return std::vector<uint8_t>(s.begin(), s.end());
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
