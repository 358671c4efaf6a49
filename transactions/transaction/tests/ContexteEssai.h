// A small engine context for the file layers' tests: files, items and
// answers set by the test, calls counted.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

namespace kvtrstest {

// Plays the engine for the file layers' tests: a test fills public fields with the answers it
// wants, runs the layer, then reads the counters and the text trace of calls. A neutral base gives
// constant answers, and the context derived from it answers from maps, failure counts and a small
// vector of records. One index, the current record, ties the reads together: searches and walks
// move it, while the found test, the record number and the item values depend on it. Engine writes
// are traced or counted but leave the vector of records as it was.
class CDescriptionEssai final : public INQDataSourceDescription {
public:
    std::wstring sExtension;
    void vRelease() override {}
    const wchar_t* vpszGetIdentifiant() override { return L""; }
    bool vbSetOption84(int) override { return true; }
    const wchar_t* vpszGetExtension() override { return sExtension.c_str(); }
};

// An item that stores texts as an 8-bit item of code page 1252 would: a
// character outside it becomes "?".
class CValeurEssai final : public INQValeurRubrique {
public:
    int nType = 2;
    // Text and octets are two separate stores: a value set as text is not seen by a buffer read,
    // nor the reverse. The record walks below read the octets, so a record's integer items have to
    // be filled there.
    std::wstring sValeur;
    std::string sOctets;
    bool vbGetBuffer(void* p, uint32_t* pn, int, int) override {
        // On entry *pn is the room in the caller's buffer, on return the octets copied. With 4
        // octets stored and room for 16, 4 are copied and *pn becomes 4; with room for 2, the
        // value is cut to 2 and the answer is still true.
        const size_t n = std::min<size_t>(*pn, sOctets.size());
        std::memcpy(p, sOctets.data(), n);
        *pn = static_cast<uint32_t>(n);
        return true;
    }
    bool vbGetValeur(CAny* pcl) override {
        pcl->__SetType(ANYTYPE_KLDSTRW);
        pcl->SetValueFromUNICODE(sValeur.c_str());
        return true;
    }
    bool vbSetBuffer(const void* p, uint32_t n, int, int) override {
        sOctets.assign(static_cast<const char*>(p), n);
        return true;
    }
    bool vbSetValeur(const CAny* pcl) override {
        CXYString<wchar_t> s;
        pcl->__nFillString(s, nullptr);
        sValeur = s.pszGet();
        // Only type 2 loses characters: a Cyrillic letter is stored as "?", while "é" (0xE9) and
        // the euro sign stay. The call succeeds all the same, so a caller learns of the loss only
        // by reading the value back.
        if (nType == 2)
            for (wchar_t& c : sValeur)
                if (c > 0xFF && c != L'\u20AC') c = L'?';
        return true;
    }
    void vRelease() override {}
    int vnGetType() override { return nType; }
};

// What the test contexts share: counted references that do nothing, texts
// freed as they are made, no connections and no memos.
class CContexteNeutre : public INQContextExtended {
public:
    // The count returned is constant and nothing is destroyed here: the test owns the context and
    // must keep it alive as long as the layer uses it.
    uint32_t vdwRelease() override { return 1; }
    // Pairs with new wchar_t[]: a derived context that hands out a text must allocate it that way.
    void vLibereTexte(wchar_t* psz) override { delete[] psz; }
    int vnGetLastErrorCode() override { return 0; }
    uint32_t vdwAddRef() override { return 1; }
    CXError* vpclGetLastError() override { return nullptr; }
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return nullptr; }
    bool vbOuvreConnexion(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int,
                          const wchar_t*, uint32_t, uint32_t) override {
        return false;
    }
    bool vbLitMemo(const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*) override { return false; }
    bool vbEcritMemo(const wchar_t*, const wchar_t*, const void*, uint32_t) override { return false; }
};

// A context that answers the layer from maps and counts its calls.
class CContexteEssai final : public CContexteNeutre {
public:
    std::map<std::wstring, std::pair<std::wstring, std::wstring>> mapFichiers;  // directory, physical name
    CDescriptionEssai description;
    std::map<std::wstring, CValeurEssai> mapRubriques;
    int nCode = 0;           // the last error code
    // Counted down by the reads: with 2 here and 70015 in nCodeEchec, two reads fail with code
    // 70015, then the third succeeds and puts the code back to 0.
    int nEchecsLecture = 0;  // reads that fail before one succeeds
    int nCodeEchec = 0;      // the code they leave
    int nReparations = 0;
    bool bReparationReussit = true;
    int64_t nNbEnr = 0;
    int nFermetures = 0;

    int vnGetLastErrorCode() override { return nCode; }

    bool vbHGetPropriete(CAny* pcl, const wchar_t* pszFichier, int, int nPropriete) override {
        // Property 93 is answered for a file that was never declared too: the map's operator[]
        // makes an empty entry for it. The other properties fail when the file is not in
        // mapFichiers.
        if (nPropriete == 93) {
            pcl->__SetType(ANYTYPE_KLDSTRW);
            pcl->SetValueFromUNICODE(mapProtections[pszFichier].c_str());
            return true;
        }
        auto it = mapFichiers.find(pszFichier);
        if (it == mapFichiers.end()) return false;
        pcl->__SetType(ANYTYPE_KLDSTRW);
        // Property 2 gives the directory; every other number that gets here gives the physical
        // name.
        pcl->SetValueFromUNICODE((nPropriete == 2 ? it->second.first : it->second.second).c_str());
        return true;
    }
    // Plays only success or failure: the current record does not move, whatever number is asked
    // for.
    bool vbHLit(const wchar_t*, int64_t, uint64_t) override {
        if (nEchecsLecture > 0) {
            --nEchecsLecture;
            nCode = nCodeEchec;
            return false;
        }
        nCode = 0;
        return true;
    }
    bool vbHReindexe(const wchar_t*, int, int, int n3, int) override {
        ++nReparations;
        // A non-fatal check: a wrong argument fails the test, but the call still returns the
        // answer chosen, so the layer runs on to its end.
        EXPECT_EQ(n3, 4);
        return bReparationReussit;
    }
    bool vbHNbEnr(int64_t* pn, const wchar_t*, int) override {
        *pn = nNbEnr;
        return true;
    }
    bool vbHFerme(const wchar_t*) override { return ++nFermetures, true; }
    // Lock attempts (setting 22), record locks, states and modifies.
    int64_t nEssais = 5;
    // For a setting other than 22 the && stops at once: the answer is false and *pn is left
    // untouched.
    bool vbHGetParametre(int64_t* pn, int n) override { return n == 22 && (*pn = nEssais, true); }
    bool vbHSetParametre(int n, int64_t v) override { return n == 22 && (nEssais = v, true); }
    bool bBloqueReussit = true;
    int nEtat = 1;
    int nDeblocages = 0;
    int nConflitsModifie = 0;  // modifies that meet a lock before one succeeds
    int nModifies = 0;
    // Shared by modify, delete and add: each of them overwrites it, so vbHErreurBlocage tells
    // about the last of these writes only, and a success clears it.
    bool bConflit = false;
    // Kept at the moment of the write, because a layer that changes the setting for one write and
    // then restores it would show nothing afterwards.
    std::vector<int64_t> tabEssaisVus;  // setting 22 at each modify
    std::set<int64_t> setTenusAilleurs;  // records another process keeps locked
    bool vbHBloque(const wchar_t*, int64_t n, int) override {
        // A record listed as held elsewhere is refused even when bBloqueReussit is true; the flag
        // decides for all the others.
        return setTenusAilleurs.count(n) == 0 && bBloqueReussit;
    }
    bool vbHEtat(int* pn, const wchar_t*, int64_t) override { return *pn = nEtat, true; }
    bool vbHDebloque(const wchar_t*, int64_t) override { return ++nDeblocages, true; }
    bool vbHNumEnr(int64_t* pn, const wchar_t*) override {
        // Record numbers start at 1 and the vector's indexes at 0: index 0 is record 1. With no
        // current record, the number is the one set for an added record.
        return *pn = nCourant >= 0 ? nCourant + 1 : nNumeroAjoute, true;
    }
    bool vbHModifie(const wchar_t* psz, int64_t n, uint64_t o) override {
        Note(L"97 " + std::wstring(psz) + L" " + std::to_wstring(n) + L" " + H(o));
        ++nModifies;
        tabEssaisVus.push_back(nEssais);
        // With nConflitsModifie at 2, the first two calls fail as lock conflicts and the third
        // succeeds. The call is noted before the outcome is known, so refused attempts are in the
        // trace too.
        bConflit = nConflitsModifie > 0;
        if (bConflit) --nConflitsModifie;
        return !bConflit;
    }
    bool vbHErreurBlocage(int* pb) override { return *pb = bConflit ? 1 : 0, true; }
    bool vbHOublieDescription(const wchar_t* psz) override { return Note(L"19 " + std::wstring(psz)), true; }

    // The value files' calls, noted as "<slot> <arguments>".
    std::vector<std::wstring> tabAppels;
    void Note(const std::wstring& s) { tabAppels.push_back(s); }
    static std::wstring H(uint64_t n) {
        wchar_t sz[32];
        swprintf(sz, 32, L"%llx", static_cast<unsigned long long>(n));
        return sz;
    }
    std::map<std::wstring, std::wstring> mapIdentifiants;  // file -> identifier text
    std::map<std::wstring, std::wstring> mapProtections;   // file -> property 93
    bool bDeclareReussit = true;
    int64_t nNumeroAjoute = 9;
    int nStructure = 0;
    struct CDescriptionCapturee final : public INQDataSourceDescription {
        std::wstring sIdentifiant, sNomLogique, sNomPhysique, sRepertoire, sExtension;
        int nOption84 = 0;
        void vRelease() override {}
        const wchar_t* vpszGetIdentifiant() override { return sIdentifiant.c_str(); }
        bool vbSetOption84(int n) override { return nOption84 = n, true; }
        const wchar_t* vpszGetExtension() override { return sExtension.c_str(); }
        bool vbSetNomLogique(const wchar_t* p) override { return sNomLogique = p, true; }
        bool vbSetNomPhysique(const wchar_t* p) override { return sNomPhysique = p, true; }
        bool vbSetRepertoire(const wchar_t* p) override { return sRepertoire = p, true; }
        bool vbSetExtension(const wchar_t* p) override { return sExtension = p, true; }
    };
    CDescriptionCapturee descriptionValeur;
    std::map<std::wstring, CDescriptionCapturee> mapDescriptions;
    INQDataSourceDescription* vpiGetDescriptionFichier(const wchar_t* psz) override {
        auto it = mapIdentifiants.find(psz);
        // A file without an identifier gets the one shared description. The others each get their
        // own, which later calls return again, so what the setters captured stays readable;
        // std::map does not move its elements, so the pointer stays valid as others are added.
        if (it == mapIdentifiants.end()) return &description;
        CDescriptionCapturee& d = mapDescriptions[psz];
        d.sIdentifiant = it->second;
        return &d;
    }
    bool vbHDeclareFichier(const wchar_t* pszAlias, const wchar_t* pszChemin, const wchar_t* pszMotDePasse) override {
        Note(L"36 " + std::wstring(pszAlias) + L" " + pszChemin + L" " + pszMotDePasse);
        // Refused before anything is registered: the alias stays unknown to the maps, and only the
        // note and the code remain.
        if (!bDeclareReussit) return nCode = 70008, false;
        mapIdentifiants[pszAlias] = L"ALIASGUID0123456789";
        // Known by its alias from now on: directory and physical name.
        const std::wstring sChemin = pszChemin;
        // The path needs a "/": "/tmp/base/client.fic" is split into directory "/tmp/base" and
        // physical name "client".
        const size_t nBarre = sChemin.rfind(L'/');
        std::wstring sFichier = sChemin.substr(nBarre + 1);
        // Only the last extension goes: "a.b.fic" gives "a.b". Without a dot, rfind returns npos,
        // the largest size_t, so min keeps the whole name.
        sFichier.resize(std::min(sFichier.size(), sFichier.rfind(L'.')));
        mapFichiers[pszAlias] = {sChemin.substr(0, nBarre), sFichier};
        return true;
    }
    // Just a non-null address to pass around: vpiDescriptionDepuisStructure ignores it and returns
    // the same captured description for any structure.
    void* vpGetStructureFichier(const wchar_t*) override { return &nStructure; }
    int nConflitsSupprime = 0;
    bool vbHSupprime(const wchar_t* psz, int64_t n) override {
        Note(L"128 " + std::wstring(psz) + L" " + std::to_wstring(n));
        bConflit = nConflitsSupprime > 0;
        if (bConflit) --nConflitsSupprime;
        return !bConflit;
    }
    INQDataSourceDescription* vpiDescriptionDepuisStructure(void*) override { return &descriptionValeur; }
    bool vbHDeclareDescriptionFichier(INQDataSourceDescription*) override { return Note(L"257"), true; }
    bool vbHSetProtection(const wchar_t* pszFichier, const wchar_t* psz) override {
        return Note(L"215 " + std::wstring(pszFichier) + L" " + psz), true;
    }
    int nConflitsAjoute = 0;
    bool vbHAjoute(const wchar_t* psz, uint64_t n) override {
        Note(L"16 " + std::wstring(psz) + L" " + H(n));
        bConflit = nConflitsAjoute > 0;
        if (bConflit) --nConflitsAjoute;
        return !bConflit;
    }
    bool vbHCopieEnreg(const wchar_t* pszDest, const wchar_t* pszSource, int, int, uint64_t n) override {
        return Note(L"30 " + std::wstring(pszDest) + L" " + pszSource + L" " + H(n)), true;
    }
    bool vbHModifieOptions(const wchar_t* psz, int64_t n, uint64_t o) override {
        return Note(L"637 " + std::wstring(psz) + L" " + std::to_wstring(n) + L" " + H(o)), true;
    }
    bool vbHSupprimeOptions(const wchar_t* psz, int64_t n, uint64_t o) override {
        return Note(L"224 " + std::wstring(psz) + L" " + std::to_wstring(n) + L" " + H(o)), true;
    }
    bool vbHDebloqueTransaction(const wchar_t* psz, int64_t n) override {
        return Note(L"373 " + std::wstring(psz) + L" " + std::to_wstring(n)), true;
    }
    bool vbHSetEnregAvant(const wchar_t* psz, const void*, unsigned n, const void*, unsigned ni) override {
        // Only the two sizes are noted, not the contents of the buffers.
        return Note(L"371 " + std::wstring(psz) + L" " + std::to_wstring(n) + L" " + std::to_wstring(ni)), true;
    }
    bool vbHSetMemoAvant(const wchar_t* psz, int m, const void*, unsigned n) override {
        return Note(L"372 " + std::wstring(psz) + L" " + std::to_wstring(m) + L" " + std::to_wstring(n)), true;
    }
    bool vbHSetInfoMemoAvant(const wchar_t* psz, int m, const void*, unsigned n) override {
        return Note(L"380 " + std::wstring(psz) + L" " + std::to_wstring(m) + L" " + std::to_wstring(n)), true;
    }
    bool vbHOuvre(const wchar_t* psz, const wchar_t*, int) override { return Note(L"101 " + std::wstring(psz)), true; }
    bool vbHCreation(const wchar_t* psz, const wchar_t*, unsigned n) override {
        return Note(L"596 " + std::wstring(psz) + L" " + H(n)), true;
    }
    // Records of a small log, walked by IDTransaction; the item values are
    // the current record's while one is current.
    std::vector<std::map<std::wstring, CValeurEssai>> tabEnreg;
    // Index in tabEnreg; any negative value means no current record.
    int nCourant = -1;
    static int32_t I4(CValeurEssai& v) {
        // Starts at 0 because an item may hold fewer than 4 octets: one never filled reads as 0.
        int32_t n = 0;
        std::memcpy(&n, v.sOctets.data(), std::min<size_t>(4, v.sOctets.size()));
        return n;
    }
    int nSuivantDe(int nDepuis, int32_t nID) {
        // nDepuis itself is examined, so a walk must pass the index after the current one or it
        // would stay on the same record.
        for (int i = nDepuis; i < static_cast<int>(tabEnreg.size()); ++i)
            if (I4(tabEnreg[i][L"IDTransaction"]) == nID) return i;
        return -1;
    }
    bool vbHLitRecherchePremier(const wchar_t*, const wchar_t*, const void* pValeur, int, uint64_t) override {
        int32_t nID;
        std::memcpy(&nID, pValeur, 4);
        nCourant = nSuivantDe(0, nID);
        // True means that the engine call worked, not that a record was found: a search without a
        // match leaves nCourant at -1, which vbHTrouve then reports.
        return nCode = 0, true;
    }
    bool vbHLitSuivant(const wchar_t*, const wchar_t*, uint64_t) override {
        if (nCourant >= 0) nCourant = nSuivantDe(nCourant + 1, I4(tabEnreg[nCourant][L"IDTransaction"]));
        return nCode = 0, true;
    }
    int nTypeDe(int i) { return I4(tabEnreg[i][L"TypeOperation"]); }
    // The search from the end compares TypeOperation whatever item is named, unlike the search
    // from the start, which goes by IDTransaction.
    bool vbHLitRechercheDernier(const wchar_t*, const wchar_t*, const void* pValeur, int, uint64_t) override {
        int32_t nType;
        std::memcpy(&nType, pValeur, 4);
        nCourant = -1;
        for (int i = static_cast<int>(tabEnreg.size()) - 1; i >= 0 && nCourant < 0; --i)
            if (nTypeDe(i) == nType) nCourant = i;
        return nCode = 0, true;
    }
    bool vbHLitPrecedent(const wchar_t*, const wchar_t*, uint64_t) override {
        // In TypeOperation order: the previous record of the same type.
        const int nType = nCourant >= 0 ? nTypeDe(nCourant) : 0;
        // With types 1, 2, 1, 2 and index 3 current, the walk goes to index 1, then to -1. Called
        // with no current record it leaves -2, which the tests on >= 0 treat in the same way.
        int i = nCourant - 1;
        while (i >= 0 && nTypeDe(i) != nType) --i;
        nCourant = i;
        return nCode = 0, true;
    }
    bool vbHTrouve(int* pb, const wchar_t*) override { return *pb = nCourant >= 0 ? 1 : 0, true; }
    bool vbHEnDehors(int* pb, const wchar_t*) override { return *pb = nCourant >= 0 ? 0 : 1, true; }
    // The position saved is the bare index, -1 included, so it means the same record only as long
    // as the test does not reorder tabEnreg before the return.
    bool vbHSauvePosition(int64_t* pn, const wchar_t*) override { return *pn = nCourant, Note(L"119"), true; }
    bool vbHRetourPosition(const wchar_t*, int64_t n, int nOptions) override {
        nCourant = static_cast<int>(n);
        return Note(L"118 " + std::to_wstring(nOptions)), true;
    }
    INQValeurRubrique* vpiGetValeurRubrique(const wchar_t*, const wchar_t* pszRubrique) override {
        // While a record is current, an item it lacks is created empty rather than refused.
        // Without one, an item missing from mapRubriques gives a null pointer.
        if (nCourant >= 0) return &tabEnreg[nCourant][pszRubrique];
        auto it = mapRubriques.find(pszRubrique);
        return it == mapRubriques.end() ? nullptr : &it->second;
    }
};

}  // namespace kvtrstest
