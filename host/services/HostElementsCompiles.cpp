#include "host/services/HostElementsCompiles.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "base/abi/IVMData.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "host/services/HostTexte.h"
#include "host/services/detail/ReponseFichier.h"

namespace kvhost {
namespace {

struct CElementFixture {
    std::string sFichier;
    uint64_t nCode = 0;
};

struct CEtatElements {
    std::mutex mutex;
    std::string sDossier;
    std::map<std::pair<std::wstring, int>, CElementFixture> elements;  // upper-case name, kind
    std::map<std::wstring, uint64_t> objets;                           // upper-case full name
    std::set<std::pair<uint64_t, int>> evenements;
    std::vector<CRequeteElementCompile> requetes;
};

CEtatElements& EtatElements() {
    static CEtatElements s;
    return s;
}

std::wstring sMajusculesElement(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return s;
}

std::vector<std::string> DecoupeTabulations(const std::string& s) {
    std::vector<std::string> r;
    size_t n = 0;
    for (;;) {
        const size_t f = s.find('\t', n);
        r.push_back(s.substr(n, f == std::string::npos ? std::string::npos : f - n));
        if (f == std::string::npos) return r;
        n = f + 1;
    }
}

bool bLitHexaElement(const std::string& s, uint64_t& n) {
    if (s.empty() || s.size() > 16) return false;
    n = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        n = (n << 4) | static_cast<uint64_t>(d);
    }
    return true;
}

}  // namespace

bool bChargeElementsCompiles(const std::string& sDossier, std::string& sErreur) {
    std::ifstream f(sDossier + "/elements.tsv");
    if (!f) {
        sErreur = "cannot read " + sDossier + "/elements.tsv";
        return false;
    }
    std::map<std::pair<std::wstring, int>, CElementFixture> elements;
    std::map<std::wstring, uint64_t> objets;
    std::set<std::pair<uint64_t, int>> evenements;
    std::string sLigne;
    int nLigne = 0;
    while (std::getline(f, sLigne)) {
        ++nLigne;
        if (sLigne.empty()) continue;
        const auto champs = DecoupeTabulations(sLigne);
        uint64_t n = 0;
        bool bOk = false;
        if (champs[0] == "element" && champs.size() == 5 && bLitHexaElement(champs[4], n)) {
            const std::wstring sNom = sMajusculesElement(sVersLarge(champs[1]));
            elements[{sNom, std::atoi(champs[2].c_str())}] = CElementFixture{champs[3], n};
            bOk = true;
        } else if (champs[0] == "objet" && champs.size() == 4 && bLitHexaElement(champs[2], n)) {
            objets[sMajusculesElement(sVersLarge(champs[1]))] = n;
            std::istringstream evts(champs[3]);
            std::string e;
            while (std::getline(evts, e, ','))
                if (!e.empty()) evenements.insert({n, std::atoi(e.c_str())});
            bOk = true;
        }
        if (!bOk) {
            sErreur = "elements.tsv line " + std::to_string(nLigne) + " is malformed";
            return false;
        }
    }
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    e.sDossier = sDossier;
    e.elements = std::move(elements);
    e.objets = std::move(objets);
    e.evenements = std::move(evenements);
    return true;
}

void EffaceElementsCompiles() {
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    e.sDossier.clear();
    e.elements.clear();
    e.objets.clear();
    e.evenements.clear();
    e.requetes.clear();
}

bool bIdentiteObjet(const std::wstring& sNomComplet, uint64_t& nIdentite) {
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    auto it = e.objets.find(sMajusculesElement(sNomComplet));
    if (it == e.objets.end()) return false;
    nIdentite = it->second;
    return true;
}

bool bEvenementDeclare(uint64_t nIdentite, int nEvenement) {
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.evenements.count({nIdentite, nEvenement}) != 0;
}

std::vector<CRequeteElementCompile> RequetesElementsCompiles() {
    CEtatElements& e = EtatElements();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.requetes;
}

CXError* pclRepondRequeteElementCompile(STVMDataRequeteFichier* pst) {
    thread_local CXErrorModule tclErreur;
    if (!pst) {
        tclErreur.RAZ();
        tclErreur.SetErrorLevel(ERRORLEVEL_FATALE);
        tclErreur.SetUserErrorCode(VMERR_ELEMENT_INTROUVABLE);
        tclErreur.AddUserMessageNoFormat(L"No element request.");
        return &tclErreur;
    }
    auto* pby = reinterpret_cast<uint8_t*>(pst);
    CRequeteElementCompile r;
    r.sNom = pst->pszElement ? pst->pszElement : L"";
    r.sNomAlternatif = pst->pszFichier ? pst->pszFichier : L"";
    r.nType = pst->nTypeElement;
    r.nDrapeaux = static_cast<uint32_t>(pst->nTailleChemin);
    r.nContexte = reinterpret_cast<uintptr_t>(pst->pContexte);
    std::memcpy(&r.nContexteParent, pby + 120, 8);
    const std::wstring& sCherche = pst->pszElement ? r.sNom : r.sNomAlternatif;

    std::string sChemin;
    CElementFixture element;
    {
        CEtatElements& e = EtatElements();
        std::lock_guard<std::mutex> lock(e.mutex);
        auto it = e.elements.find({sMajusculesElement(sCherche), r.nType});
        if (it != e.elements.end() && !sCherche.empty()) {
            element = it->second;
            sChemin = e.sDossier + "/" + element.sFichier;
        }
    }
    std::string sOctets;
    r.bTrouve = !sChemin.empty() && detail::bLitFichierEntier(sChemin, sOctets);
    {
        CEtatElements& e = EtatElements();
        std::lock_guard<std::mutex> lock(e.mutex);
        e.requetes.push_back(r);
    }
    if (!r.bTrouve) {
        return detail::pclRequeteIntrouvable(tclErreur, VMERR_ELEMENT_INTROUVABLE,
                                             L"No compiled element \"" + sCherche + L"\" of kind " +
                                                 std::to_wstring(r.nType) + L".");
    }
    detail::RemplitSortie(pst->pclSortie, sOctets);
    std::memcpy(pby + 48, &element.nCode, 8);
    if (pst->pszChemin) {
        const std::wstring sNom = sVersLarge(element.sFichier);
        const size_t n = std::min<size_t>(sNom.size(), kTAILLE_NOM_PHYSIQUE_ELEMENT - 1);
        sNom.copy(pst->pszChemin, n);
        pst->pszChemin[n] = 0;
    }
    return nullptr;
}

}  // namespace kvhost
