#include "host/services/HostObjets.h"

#include "host/vm/HostSourcesMosa.h"  // dynamic-object elements

#include <algorithm>
#include <cwchar>
#include <initializer_list>

namespace kvhost {
namespace {

// Builds one journal entry: the operation, then each number after a blank. A null pointer and 1
// after "cible.SourceVersCible" give "cible.SourceVersCible 0 1". The numbers come in a braced
// list, which refuses narrowing, so a size_t must be cast by the caller.
std::wstring sEntree(const wchar_t* pszOp, std::initializer_list<intptr_t> an) {
    std::wstring s = pszOp;
    for (intptr_t n : an) s += L' ' + std::to_wstring(n);
    return s;
}
// Turns a pointer into its address as a number, so that it can stand in the same list as the
// integers.
intptr_t P(const void* p) { return reinterpret_cast<intptr_t>(p); }

class CHostKLObjetComposante final : public IKLObjetComposante {
public:
    // The out parameter is written even when the answer is false, in which case it is null. After
    // Efface that is the case until a test sets pObjetCompagnon.
    bool bGetObjetC(void*& pObjet, ITypeDescription* piType, int n, CXError* pclErreur) override {
        Objets().Note(sEntree(L"compagnon.GetObjetC", {P(piType), n, P(pclErreur)}));
        pObjet = Objets().pObjetCompagnon;
        return pObjet != nullptr;
    }
    void* pDecritObjet(IObjetComposante* piObjet, ITypeDescription* piType, size_t nTaille, const wchar_t* pszNom,
                       IDumpMemoire* piDump) override {
        // A null name is noted as "<null>", since appending a null text to a string is undefined.
        Objets().Note(sEntree(L"compagnon.Decrit", {P(piObjet), P(piType), static_cast<intptr_t>(nTaille), P(piDump)}) +
                      L' ' + (pszNom ? pszNom : L"<null>"));
        return Objets().pReponseDump;
    }
    void NotifieErreurInstance(IVM* piVM, int n, CXError* pclErreur) override {
        Objets().Note(sEntree(L"compagnon.ErreurInstance", {P(piVM), n, P(pclErreur)}));
    }
    void NotifieInstanceOrpheline() override { Objets().Note(L"compagnon.Orpheline"); }
    int vAddRef() override { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_RELAXED); }
    int vRelease() override {
        // The new count is kept in a local because the member is gone once the object has deleted
        // itself. The acquire-release order makes what other threads did before their own release
        // visible to the thread that deletes.
        const int n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
        if (n == 0) {
            Objets().Note(L"compagnon.detruit");
            __atomic_sub_fetch(&Objets().nCompagnonsVivants, 1, __ATOMIC_RELAXED);
            delete this;
        }
        return n;
    }

private:
    int m_nRef = 1;
};

// Counted bindings; each records its calls and answers bReponseLiaison.
class CHostLiaisonCible final : public ILiaisonCible {
public:
    // An increment needs no ordering, because the caller already holds a reference that keeps the
    // object alive.
    int vAddRef() override { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_RELAXED); }
    int vRelease() override {
        int n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
        if (n == 0) {
            // The end is noted before the deletion, so a test finds it in the journal after the
            // calls that came before it.
            Objets().Note(L"cible.detruite");
            --Objets().nLiaisonsVivantes;
            delete this;
        }
        return n;
    }
    bool bSetLiaisonSource(const wchar_t* pszSource, uint32_t* pdwLiaison, CXError* pclErreur) override {
        // The entry is built before the word is overwritten: the journal shows the word the module
        // passed in, and the module gets dwMotApresLiaison back. This happens even when the answer
        // is set to false.
        Objets().Note(sEntree(L"cible.SetLiaisonSource", {static_cast<intptr_t>(*pdwLiaison), P(pclErreur)}) + L' ' +
                      pszSource);
        *pdwLiaison = Objets().dwMotApresLiaison;
        return Objets().bReponseLiaison;
    }
    // Besides noting the call, this remembers the member that bGetValeurSourceObjet and
    // bSetValeurSourceObjet use later. Binding again replaces it.
    bool bSetLiaisonRubrique(IObjetBase* piObjet, const wchar_t* pszA, const wchar_t* pszB, uint32_t* pdwLiaison,
                             CXError* pclErreur) override {
        Objets().Note(sEntree(L"cible.SetLiaisonRubrique",
                              {P(piObjet), static_cast<intptr_t>(*pdwLiaison), P(pclErreur)}) +
                      L' ' + pszA + L' ' + pszB);
        // the member a ":member" text names, read and written on
        // the host's dynamic-object elements
        // (":member" or ":source.member": the part after the last point).
        m_sMembre = pszB && pszB[0] == L':' ? pszB + 1 : (pszB ? pszB : L"");
        // The leading colon is already gone here. ":source.member" has become "source.member", the
        // last point is at 6, and erasing 7 characters leaves "member". A text without a point
        // stays whole.
        if (const size_t n = m_sMembre.rfind(L'.'); n != std::wstring::npos) m_sMembre.erase(0, n + 1);
        *pdwLiaison = Objets().dwMotApresLiaison;
        return Objets().bReponseLiaison;
    }
    void SupprimeLiaison() override { Objets().Note(L"cible.SupprimeLiaison"); }
    // Answers -1 when the setting refuses a renaming, which cannot be mistaken for a length
    // because those start at 0. Otherwise the work is left to nRenommeTexte, and its full length
    // is passed on.
    int nRenommeLiaisonSource(wchar_t* pszResultat, int nCapacite, const wchar_t* pszA, const wchar_t* pszB,
                              const wchar_t* pszC) override {
        Objets().Note(L"cible.Renomme");
        if (!Objets().bRenommeParLiaison) return -1;
        return nRenommeTexte(pszResultat, nCapacite, pszA, pszB, pszC);
    }

// Expands to two statements, the second a return, so it must be the last thing in a method and
// cannot be the body of an if without braces. The answer is read after the entry is noted.
#define KVHOST_NOTE(op, ...)                          \
    Objets().Note(sEntree(L"cible." op, {__VA_ARGS__})); \
    return Objets().bReponseLiaison
    bool bSourceVersCible(CXError* e, int n) override { KVHOST_NOTE(L"SourceVersCible", P(e), n); }
    bool bGetValeurSource(CAny* v, CXError* e, int n) override { KVHOST_NOTE(L"GetValeurSource", P(v), P(e), n); }
    bool bSourceVersCibleObjet(IObjetBase* o, IObjetBase* a, CXError* e, int n) override {
        KVHOST_NOTE(L"SourceVersCibleObjet", P(o), P(a), P(e), n);
    }
    bool bSourceVersCibleObjetOBJ(IObjetBase* o, IObjetAPCodeOBJ* a, CXError* e, int n) override {
        KVHOST_NOTE(L"SourceVersCibleObjetOBJ", P(o), P(a), P(e), n);
    }
    bool bSourceVersCibleObjetPAGE(IObjetBase* o, IObjetAPCodePage* a, CXError* e, int n) override {
        KVHOST_NOTE(L"SourceVersCibleObjetPAGE", P(o), P(a), P(e), n);
    }
    bool bSourceVersCibleObjetETAT(IObjetBase* o, IObjetAPCodeETA* a, CXError* e, int n) override {
        KVHOST_NOTE(L"SourceVersCibleObjetETAT", P(o), P(a), P(e), n);
    }
    // The member is read only while bindings answer true; otherwise the value is not touched here.
    // The result of that read does not change the answer, which stays bReponseLiaison for an
    // object that is not a host element. Switching the journal off drops the entry, not the read.
    bool bGetValeurSourceObjet(IObjetBase* o, CAny* v, CXError* e, int n) override {
        // A host element's member
        if (Objets().bReponseLiaison) nLitMembreMosa(o, m_sMembre, v);
        // The journal of reads may be off (benchmarks)
        if (!Objets().bJournalLectures) return Objets().bReponseLiaison;
        KVHOST_NOTE(L"GetValeurSourceObjet", P(o), P(v), P(e), n);
    }
    bool bSourceVersCibleIndice(int i, IObjetBase* o, CXError* e, int n) override {
        KVHOST_NOTE(L"SourceVersCibleIndice", i, P(o), P(e), n);
    }
    bool bSourceVersCibleIndiceOBJ(int i, IObjetAPCodeOBJ* o, CXError* e, int n) override {
        KVHOST_NOTE(L"SourceVersCibleIndiceOBJ", i, P(o), P(e), n);
    }
    bool bSourceVersCibleIndicePAGE(int i, IObjetAPCodePage* o, CXError* e, int n) override {
        KVHOST_NOTE(L"SourceVersCibleIndicePAGE", i, P(o), P(e), n);
    }
    bool bSourceVersCibleIndiceETAT(int i, IObjetAPCodeETA* o, CXError* e, int n) override {
        KVHOST_NOTE(L"SourceVersCibleIndiceETAT", i, P(o), P(e), n);
    }
    bool bGetValeurSourceIndice(int i, CAny* v, CXError* e, int n) override {
        KVHOST_NOTE(L"GetValeurSourceIndice", i, P(v), P(e), n);
    }
    bool bCibleVersSource(CXError* e, int n) override { KVHOST_NOTE(L"CibleVersSource", P(e), n); }
    bool bSetValeurSource(const CAny* v, CXError* e, int n) override { KVHOST_NOTE(L"SetValeurSource", P(v), P(e), n); }
    bool bCibleVersSourceObjet(IObjetBase* o, IObjetBase* a, CXError* e, int n) override {
        KVHOST_NOTE(L"CibleVersSourceObjet", P(o), P(a), P(e), n);
    }
    bool bCibleVersSourceObjetOBJ(IObjetBase* o, IObjetAPCodeOBJ* a, CXError* e, int n) override {
        KVHOST_NOTE(L"CibleVersSourceObjetOBJ", P(o), P(a), P(e), n);
    }
    bool bCibleVersSourceObjetPAGE(IObjetBase* o, IObjetAPCodePage* a, CXError* e, int n) override {
        KVHOST_NOTE(L"CibleVersSourceObjetPAGE", P(o), P(a), P(e), n);
    }
    bool bCibleVersSourceObjetETAT(IObjetBase* o, IObjetAPCodeETA* a, CXError* e, int n) override {
        KVHOST_NOTE(L"CibleVersSourceObjetETAT", P(o), P(a), P(e), n);
    }
    // The counterpart of bGetValeurSourceObjet: the member is written before the call is noted,
    // and only while bindings answer true. Writes are journaled even when bJournalLectures is off.
    bool bSetValeurSourceObjet(IObjetBase* o, const CAny* v, CXError* e, int n) override {
        // A host element's member
        if (Objets().bReponseLiaison) nEcritMembreMosa(o, m_sMembre, v);
        KVHOST_NOTE(L"SetValeurSourceObjet", P(o), P(v), P(e), n);
    }
    bool bCibleVersSourceIndice(int i, IObjetBase* o, CXError* e, int n) override {
        KVHOST_NOTE(L"CibleVersSourceIndice", i, P(o), P(e), n);
    }
    bool bCibleVersSourceIndiceOBJ(int i, IObjetAPCodeOBJ* o, CXError* e, int n) override {
        KVHOST_NOTE(L"CibleVersSourceIndiceOBJ", i, P(o), P(e), n);
    }
    bool bCibleVersSourceIndicePAGE(int i, IObjetAPCodePage* o, CXError* e, int n) override {
        KVHOST_NOTE(L"CibleVersSourceIndicePAGE", i, P(o), P(e), n);
    }
    bool bCibleVersSourceIndiceETAT(int i, IObjetAPCodeETA* o, CXError* e, int n) override {
        KVHOST_NOTE(L"CibleVersSourceIndiceETAT", i, P(o), P(e), n);
    }
    bool bSetValeurSourceIndice(int i, const CAny* v, CXError* e, int n) override {
        KVHOST_NOTE(L"SetValeurSourceIndice", i, P(v), P(e), n);
    }
    bool bNotifieModification(int a, int b, CXError* e) override { KVHOST_NOTE(L"NotifieModification", a, b, P(e)); }
    bool bNotifieModificationObjet(IObjetBase* o, int a, int b, CXError* e) override {
        KVHOST_NOTE(L"NotifieModificationObjet", P(o), a, b, P(e));
    }
    bool bNotifieModificationObjetOBJ(IObjetAPCodeOBJ* o, int a, int b, CXError* e) override {
        KVHOST_NOTE(L"NotifieModificationObjetOBJ", P(o), a, b, P(e));
    }
    bool bNotifieModificationObjetPAGE(IObjetAPCodePage* o, int a, int b, CXError* e) override {
        KVHOST_NOTE(L"NotifieModificationObjetPAGE", P(o), a, b, P(e));
    }
    bool bNotifieModificationObjetETAT(IObjetAPCodeETA* o, int a, int b, CXError* e) override {
        KVHOST_NOTE(L"NotifieModificationObjetETAT", P(o), a, b, P(e));
    }
#undef KVHOST_NOTE

private:
    // Starts at one, the reference that the factory function hands to its caller.
    int m_nRef = 1;
    std::wstring m_sMembre;  // the member bound (a ":member" text)
};

// The source side has no values to move and only notes its removal and its end. It shares
// nLiaisonsVivantes with the target side, so that count alone does not tell which side is still
// held.
class CHostLiaisonSource final : public ILiaisonSource {
public:
    int vAddRef() override { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_RELAXED); }
    int vRelease() override {
        int n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
        if (n == 0) {
            Objets().Note(L"source.detruite");
            --Objets().nLiaisonsVivantes;
            delete this;
        }
        return n;
    }
    void SupprimeLiaison() override { Objets().Note(L"source.SupprimeLiaison"); }

private:
    int m_nRef = 1;
};

}  // namespace

// Returns a copy made under the lock, so a test can walk through it while other calls add entries.
std::vector<std::wstring> CHostObjets::Journal() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_journal;
}

// The lock makes the order of entries the order in which calls reached this point, also across
// threads.
void CHostObjets::Note(const std::wstring& s) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_journal.push_back(s);
}

void CHostObjets::Efface() {
    int nVivantes = nLiaisonsVivantes;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_journal.clear();
    }
    bDonneCompagnon = bDonneLiaisonCible = bDonneLiaisonSource = bReponseLiaison = bRenommeParLiaison = true;
    bJournalLectures = true;  // reads journaled again
    pObjetCompagnon = pReponseDump = nullptr;
    dwMotApresLiaison = 0x51;
    nCompagnonsCrees = nLiaisonsCibleCreees = nLiaisonsSourceCreees = 0;
    nLiaisonsVivantes = nVivantes;  // bindings still held by their objects keep counting
}

// The single instance is made at the first call, and the language guarantees that this happens
// once even when threads race for it.
CHostObjets& Objets() {
    static CHostObjets s;
    return s;
}

IKLObjetComposante* piCreeCompagnon(IObjetComposante* piObjet) {
    // The request is noted before the setting is checked, so a refused one still shows in the
    // journal, while the counts move only for a companion really made.
    Objets().Note(sEntree(L"factory.compagnon", {P(piObjet)}));
    if (!Objets().bDonneCompagnon) return nullptr;
    ++Objets().nCompagnonsCrees;
    // Counted here and not in a constructor; the companion's vRelease takes it off again. Another
    // place that made companions would have to count them too.
    __atomic_add_fetch(&Objets().nCompagnonsVivants, 1, __ATOMIC_RELAXED);
    return new CHostKLObjetComposante;
}

ILiaisonCible* piCreeLiaisonCibleHote(IObjetCible* piCible) {
    // As for companions, a refused request leaves an entry but no count.
    Objets().Note(sEntree(L"factory.liaisonCible", {P(piCible)}));
    if (!Objets().bDonneLiaisonCible) return nullptr;
    ++Objets().nLiaisonsCibleCreees;
    ++Objets().nLiaisonsVivantes;
    return new CHostLiaisonCible;
}

ILiaisonSource* piCreeLiaisonSourceHote(IObjetSource* piSource) {
    Objets().Note(sEntree(L"factory.liaisonSource", {P(piSource)}));
    if (!Objets().bDonneLiaisonSource) return nullptr;
    ++Objets().nLiaisonsSourceCreees;
    // Created bindings are counted per side, living ones together; the binding's last vRelease
    // lowers only the living count.
    ++Objets().nLiaisonsVivantes;
    return new CHostLiaisonSource;
}

// Null texts count as empty, so a null pszC deletes each occurrence and a null pszB leaves pszA
// unchanged.
int nRenommeTexte(wchar_t* pszResultat, int nCapacite, const wchar_t* pszA, const wchar_t* pszB, const wchar_t* pszC) {
    std::wstring s = pszA ? pszA : L"";
    std::wstring sB = pszB ? pszB : L"";
    std::wstring sC = pszC ? pszC : L"";
    // An empty search text is found at every position, so the loop below would never end.
    if (!sB.empty()) {
        // The search goes on after the inserted text, so a replacement that contains the searched
        // text is not replaced again. Replacing "a" by "aa" in "aba" gives "aaba", continues at 2,
        // finds the next "a" at 3 and ends with "aabaa".
        for (size_t i = s.find(sB); i != std::wstring::npos; i = s.find(sB, i + sC.size())) s.replace(i, sB.size(), sC);
    }
    // A null buffer or a capacity of 0 only measures the text.
    if (pszResultat && nCapacite > 0) {
        // One place is kept for the final zero: 5 characters into a capacity of 4 write 3 and the
        // zero, and the answer is still 5. A result equal to or above the capacity therefore tells
        // the caller that the text was cut.
        size_t n = std::min(s.size(), static_cast<size_t>(nCapacite - 1));
        std::wmemcpy(pszResultat, s.data(), n);
        pszResultat[n] = 0;
    }
    return static_cast<int>(s.size());
}

}  // namespace kvhost
