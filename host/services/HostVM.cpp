/*
 * Plays the virtual machine that modules call: a slot writes its journal line, then answers from
 * what a test registered or with a fixed default. Callers first push arguments, on m_parametres
 * for procedures, m_argumentsFonction for functions or m_argumentsSQL for SQL, then make the call,
 * which takes its arguments from the end. Results return through a value announced beforehand or
 * through nStockeResultat. Thread and context machines share the journal, and some settings are
 * read from _Racine(). m_mutex is not recursive, so registered functions are copied out under it
 * and run after it is released.
 */
#include "host/services/HostVM.h"

#include <filesystem>
#include "host/services/HostVMTelechargement.h"
#include "host/services/HostVMRessources.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <mutex>

#include "base/abi/IDescriptionRequeteKL.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetBase.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostBibliotheque.h"
#include "base/abi/IVMData.h"
#include "host/services/HostElementsCompiles.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "host/services/HostErreur.h"
#include "host/services/HostGeoPosition.h"
#include "host/services/HostHTTPRequete.h"
#include "host/services/HostImages.h"
#include "host/services/HostObjetImage.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/services/HostContextePage.h"
#include "host/services/detail/AllocateurHote.h"
#include "host/services/HostTexte.h"
#include "host/services/HostTableauKL.h"

namespace kvhost {
namespace {

// Raised and lowered by CHostProcedure's constructor and destructor, which hold no mutex, hence
// atomic.
std::atomic<int> gnProceduresVivantes{0};

// A null text is written as the word null, which keeps it apart from an empty one in the journal.
std::string sTexte(const wchar_t* psz) { return psz ? sVersUTF8(psz) : std::string("null"); }
// Only presence is written: an address would change from run to run and the lines could not be
// compared.
std::string sPointeur(const void* p) { return p ? "ptr" : "null"; }

// The value's type word, read through the shared layout (offset 12).
uint16_t wTypeAny(const CAny* p) {
    uint16_t w = 0;
    // A null value reads as type 0. The bytes are copied, so the word needs no alignment.
    if (p) std::memcpy(&w, reinterpret_cast<const unsigned char*>(p) + 12, 2);
    return w;
}

// The holder of a value (offset 4) and its table of operations, read through
// the shared layout: the host has none of the value code, it calls the
// module's own holder.
const STAnyVTable* pTableAny(const void* pAny, void*& pHolder) {
    // The const is dropped because the operations of the table take a plain holder pointer.
    pHolder = const_cast<unsigned char*>(static_cast<const unsigned char*>(pAny)) + CAny::OFFSET_HOLDER;
    const STAnyVTable* pTable = nullptr;
    // The table's address is the first field of the holder. It is copied byte by byte because
    // offset 4 does not give a pointer the alignment it needs on a 64-bit platform.
    std::memcpy(&pTable, pHolder, sizeof pTable);
    return pTable;
}

// The content of a value of any type, by its type code.
void LitAny(const void* pAny, CHostResultat& r) {
    r.wTypeAny = wTypeAny(static_cast<const CAny*>(pAny));
    // The type word is already in r with its null flag, so a reader can tell a null value from a
    // zero or an empty text. No content is read.
    if (r.wTypeAny & ANY_FLAG_NULL) return;
    void* pHolder = nullptr;
    const STAnyVTable* t = pTableAny(pAny, pHolder);
    if (!t) return;
    const unsigned char* pStockage = static_cast<const unsigned char*>(pAny) + CAny::OFFSET_VALEUR;
    // The low byte chooses the type and the flag bits above it are ignored. Each integer is read
    // at its own width and then widened, so a byte FF gives -1 as KLI1 and 255 as KLUI1.
    switch (r.wTypeAny & 0xFF) {
        case ANYTYPE_KLBOOL: case ANYTYPE_KLI4: { int32_t n; std::memcpy(&n, pStockage, 4); r.nEntier = n; break; }
        case ANYTYPE_KLUI4: { uint32_t n; std::memcpy(&n, pStockage, 4); r.nEntier = n; break; }
        case ANYTYPE_KLI1: r.nEntier = static_cast<int8_t>(pStockage[0]); break;
        case ANYTYPE_KLUI1: r.nEntier = pStockage[0]; break;
        case ANYTYPE_KLI2: { int16_t n; std::memcpy(&n, pStockage, 2); r.nEntier = n; break; }
        case ANYTYPE_KLUI2: { uint16_t n; std::memcpy(&n, pStockage, 2); r.nEntier = n; break; }
        case ANYTYPE_KLI8: case ANYTYPE_KLUI8: case ANYTYPE_KLUIX: std::memcpy(&r.nEntier, pStockage, 8); break;
        case ANYTYPE_KLR8: std::memcpy(&r.dReel, pStockage, 8); break;
        case ANYTYPE_KLR4: { float f; std::memcpy(&f, pStockage, 4); r.dReel = f; break; }
        // A date-time and a duration: their 8 bytes as they are.
        case ANYTYPE_KLDATETIME: case ANYTYPE_KLDUREE: std::memcpy(&r.nEntier, pStockage, 8); break;
        // A date's and a time's digits (a wide text).
        case ANYTYPE_KLDATEW: case ANYTYPE_KLTIMEW:
        case ANYTYPE_KLDSTRW: case ANYTYPE_KLPSTRW: case ANYTYPE_KLCARW:
        case ANYTYPE_KLDSTRW_148: case ANYTYPE_KLDSTRW_149: {
            const wchar_t* psz = nullptr;
            // An answer of 100 or more from the holder counts as a failure, and the text then
            // stays as it was. The same limit holds for the bytes and sizes below.
            if (t->nGetPCWSTR(pHolder, &psz) < 100 && psz) r.sTexte = psz;
            break;
        }
        case ANYTYPE_KLDATEA: case ANYTYPE_KLTIMEA:
        case ANYTYPE_KLCARA: case ANYTYPE_KLPSTRA: case ANYTYPE_KLDSTRA: {
            const char* psz = nullptr;
            if (t->nGetPCASTR(pHolder, &psz) < 100 && psz) r.sOctets = psz;
            break;
        }
        case ANYTYPE_KLBIN: case ANYTYPE_KLBUFFER: {
            TAILLEANY n = 0;
            void* p = nullptr;
            if (t->nGetDataSize(pHolder, &n) < 100 && t->nGetDataAdr(pHolder, &p) < 100 && p && n > 0)
                r.sOctets.assign(static_cast<const char*>(p), static_cast<size_t>(n));
            break;
        }
        default: break;
    }
}

// A result replaced or dropped before the driver took it: the object it
// holds carries the reference the module handed over.
// Gives back the reference a result 111 holds (the other objects by pointer
// hold none), in the elements of a multiple value too.
void LibereObjet(CHostResultat& r) {
    if (r.pObjet && (r.nCode & 0xFF) == 111) static_cast<IObjetComposante*>(r.pObjet)->vRelease();
    // A language array handed back holds the reference the module gave.
    if (r.pObjet && (r.nCode & 0xFF) == 112) static_cast<IKLTableau*>(r.pObjet)->dwRelease();
    // Cleared so that a second pass over the same result cannot give the reference back twice.
    r.pObjet = nullptr;
    for (CHostResultat& v : r.valeurs) LibereObjet(v);
}

}  // namespace

// Reads a value handed over by a module into r. The low byte of nCode chooses the layout, while r
// keeps the whole code. A code without a case gives false, with r.nCode already set. pValeur is
// read without a test, so callers must refuse null first, as the three slots that use it do.
bool bLitValeurModule(const void* pValeur, int nCode, CHostResultat& r) {
    r.nCode = nCode;
    switch (nCode & 0xFF) {
        case 1:
        case 8: r.nEntier = *static_cast<const int32_t*>(pValeur); return true;
        case 9:
        case 14:
        case 26:  // a date-time and a duration: their 8 bytes as they are
        case 27: r.nEntier = *static_cast<const int64_t*>(pValeur); return true;
        case 12: r.dReel = *static_cast<const double*>(pValeur); return true;
        case 17: r.nEntier = *static_cast<const unsigned char*>(pValeur); return true;  // one 8-bit character
        case 122: {
            // A wide text: the address of its characters (null reads empty).
            const wchar_t* psz = *static_cast<const wchar_t* const*>(pValeur);
            r.sTexte = psz ? psz : L"";
            return true;
        }
        case 16:
        case 121:
        case 130:
            // A counted wide string object: one pointer to its characters.
            r.sTexte = sLitChaineW(*static_cast<unsigned char* const*>(pValeur));
            return true;
        case 19:  // a counted 8-bit string object, read as a binary string is
        case 28: {
            // A binary string: one pointer to its bytes, the length in the header.
            r.sOctets = sLitOctets(*static_cast<unsigned char* const*>(pValeur));
            return true;
        }
        case 31:
        case 73: LitAny(pValeur, r); return true;  // a value of any type; 73: the copy a getter hands over
        case 30: {
            // An image memo, handed over with a reference that the reader
            // takes and gives back once it has read the memo's bytes (when
            // it holds them) and the picture file it names.
            auto* pclMemo = *static_cast<CKLMemoImage* const*>(pValeur);
            // A null memo is a valid result without content.
            if (!pclMemo) return true;
            if (pclMemo->dwGetFlags() & CKLMemoImage::FLAG_DONNEES) {
                const CKLBIN& clData = pclMemo->clGetBinData();
                if (clData.nGetSize() > 0)
                    r.sOctets.assign(reinterpret_cast<const char*>(clData.pGetData()),
                                     static_cast<size_t>(clData.nGetSize()));
            }
            if (pclMemo->pszGetNomImage()) r.sTexte = pclMemo->pszGetNomImage();
            pclMemo->dwRelease();
            return true;
        }
        // The module's reference passes to the result: LibereObjet gives it back if the result is
        // replaced, and whoever takes the result out with bPrendResultat takes the reference too.
        case 111: r.pObjet = *static_cast<void* const*>(pValeur); return true;
        // A language array (0x70), handed over with a reference: the stand-in
        // keeps its element count and its objects (each with a reference of
        // its own) and gives the array's reference back.
        case 112: {
            IKLTableau* pi = *static_cast<IKLTableau* const*>(pValeur);
            // A null array gives -1 and an empty one 0; the loop runs for neither.
            r.nEntier = pi ? pi->nGetNbElements() : -1;
            for (int i = 0; i < r.nEntier; ++i) {
                CAny clElement;
                // Stays null for an element that cannot be read or is not an object, and is still
                // pushed, so the list keeps the array's positions: object, integer, object gives
                // three entries with the second null.
                IObjetComposante* piObjet = nullptr;
                if (pi->bGetElement(i, &clElement, nullptr) && clElement.nGetTypeCode() == ANYTYPE_KLMOSA) {
                    IObjetBase* piBase = nullptr;
                    std::memcpy(&piBase, clElement.pbyGetValeur(), sizeof piBase);
                    piObjet = piBase ? piBase->vpiGetIObjetComposante() : nullptr;
                }
                r.elementsObjets.push_back(piObjet);
            }
            if (pi) pi->dwRelease();
            return true;
        }
        // An object with code (57), a break or widget object (139), a
        // control (140): the module's pointer, no reference handed over.
        case 57:
        case 139:
        case 140: r.pObjet = *static_cast<void* const*>(pValeur); return true;
        // A procedure reference (0x8D): the pointer, no reference handed over.
        case 0x8D: r.pObjet = *static_cast<void* const*>(pValeur); return true;
        default: return false;
    }
}

// ---- The spy journal ----
char* CHostJournalVM::_pLigne(size_t n) {
    // Reserves n characters for one line and records the view on them before they are written. The
    // caller must hold m_mutex until it has filled them. Growing m_blocs moves only the pointers,
    // not the characters, so earlier views stay valid.
    char* p;
    // A long line gets an allocation of its own. A line that does not fit in the current block is
    // thus at most a quarter of a block long, and less than that is left over at the block's end.
    if (n > TAILLE_BLOC / 4) {
        m_grands.push_back(std::make_unique_for_overwrite<char[]>(n));
        p = m_grands.back().get();
    } else {
        if (m_blocs.empty() || m_nLibreDernier < n) {
            m_blocs.push_back(std::make_unique_for_overwrite<char[]>(TAILLE_BLOC));
            m_nLibreDernier = TAILLE_BLOC;
        }
        // The free part is at the end of the block, so its start is the size minus what is free:
        // after lines of 30 and 50 characters the next one begins at 80.
        p = m_blocs.back().get() + (TAILLE_BLOC - m_nLibreDernier);
        m_nLibreDernier -= n;
    }
    m_lignes.emplace_back(p, n);
    return p;
}
namespace {
char* pCopieMorceau(char* p, std::string_view s) {
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!s.empty()) std::memcpy(p, s.data(), s.size());
    return p + s.size();
}
}  // namespace
void CHostJournalVM::EcritMorceaux(std::initializer_list<std::string_view> morceaux) {
    // The total is needed first, because the line is reserved in one piece. It is counted before
    // the lock is taken.
    size_t n = 0;
    for (std::string_view m : morceaux) n += m.size();
    std::lock_guard<std::mutex> lock(m_mutex);
    char* p = _pLigne(n);
    for (std::string_view m : morceaux) p = pCopieMorceau(p, m);
}
void CHostJournalVM::EcritAppel(std::string_view sVM, int nSlot, std::string_view sOperation, std::string_view sArgs) {
    // Twelve characters hold any int: -2147483648 takes eleven.
    char szSlot[12];
    const char* pszFinSlot = std::to_chars(szSlot, szSlot + sizeof szSlot, nSlot).ptr;
    const std::string_view sSlot(szSlot, static_cast<size_t>(pszFinSlot - szSlot));
    // The 4 are the colon, the space and the two parentheses: a machine "vm" pushing 7 writes
    // "vm:3 bEmpileEntier(7)".
    const size_t n = sVM.size() + sSlot.size() + sOperation.size() + sArgs.size() + 4;
    std::lock_guard<std::mutex> lock(m_mutex);
    char* p = pCopieMorceau(_pLigne(n), sVM);
    *p++ = ':';
    p = pCopieMorceau(p, sSlot);
    *p++ = ' ';
    p = pCopieMorceau(p, sOperation);
    *p++ = '(';
    p = pCopieMorceau(p, sArgs);
    *p = ')';
}
std::vector<std::string> CHostJournalVM::Lignes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copies the views into strings, so the returned lines outlive a later Efface.
    return std::vector<std::string>(m_lignes.begin(), m_lignes.end());
}
void CHostJournalVM::Efface() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The views go before the storage they point into.
    m_lignes.clear();
    m_grands.clear();
    // One block stays for the next lines.
    if (m_blocs.size() > 1) m_blocs.erase(m_blocs.begin() + 1, m_blocs.end());
    // The kept block counts as wholly free again, and new lines overwrite it from its start.
    m_nLibreDernier = m_blocs.empty() ? 0 : TAILLE_BLOC;
}

// ---- Procedures ----
// A procedure found by name: counted, deleted by its last release. Its
// parameters are pushed on, and its calls run on, the virtual machine of the
// call (the one that found it, or the thread virtual machine).
class CHostProcedure final : public IAppelMethode {
public:
    // Copies the registration, so registering the name again does not change a procedure already
    // found. Both machines are plain pointers and must outlive the procedure.
    CHostProcedure(std::wstring sNom, const CHostVM::CProcedure& proc, CHostVM* pOrigine, CHostVM* pVMAppel)
        : m_sNom(sVersUTF8(sNom)), m_pfn(proc.pfn), m_bValide(proc.bValide), m_types(proc.types),
          m_bEchecAvecErreur(proc.bEchecAvecErreur), m_pOrigine(pOrigine), m_pVMAppel(pVMAppel) {
        ++gnProceduresVivantes;
    }
    int nAddRef() override {
        // The local keeps the count that this very call produced, for the journal and for the
        // caller, even if another thread moves m_nRef meanwhile.
        int n = ++m_nRef;
        _Journal(0, "nAddRef", std::to_string(n));
        return n;
    }
    int nRelease() override {
        int n = --m_nRef;
        // The line must be written before the delete, since it uses the name and the origin
        // machine. After the delete only the local n is read.
        _Journal(1, "nRelease", std::to_string(n));
        if (n == 0) delete this;
        return n;
    }
    int bValide() override {
        _Journal(2, "bValide");
        return m_bValide ? 1 : 0;
    }
    IVM* piGetVMPourAppel(CXError* pclErreur) override {
        _Journal(3, "piGetVMPourAppel");
        // A test can make the origin refuse; the refusal is not counted as a machine given out.
        if (m_pOrigine->m_bSansVMPourAppel) {
            RemplitErreurVM(pclErreur, VMERR_REFUS, 3, 0);
            return nullptr;
        }
        {
            std::lock_guard<std::mutex> lock(m_pVMAppel->m_mutex);
            // Counted on the machine of the call, where LibereVMPourAppel counts the return.
            // nDonnes equals nRendus once each machine given out has been given back.
            ++m_pVMAppel->m_suiviAppels.nDonnes;
        }
        return m_pVMAppel;
    }
    int bAppelle(int nNbParametre, CXError* pclErreur) override {
        _Journal(4, "bAppelle", std::to_string(nNbParametre));
        // Takes the last nNbParametre parameters of the machine of the call, so they must have
        // been pushed on the one piGetVMPourAppel returned.
        const int n = m_pVMAppel->_bExecute(m_pfn, nNbParametre, pclErreur);
        // A registered function that returns 0 reports nothing through pclErreur by itself; this
        // error is added only for procedures declared with bEchecAvecErreur.
        if (n == 0 && m_bEchecAvecErreur) RemplitErreurVM(pclErreur, VMERR_PROCEDURE_ECHEC, nNbParametre, 0);
        return n;
    }
    IVM* piGetVMOrigine() override {
        _Journal(5, "piGetVMOrigine");
        return m_pOrigine;
    }
    int nGetTypeParametre(int nParametre) override {
        _Journal(6, "nGetTypeParametre", std::to_string(nParametre));
        // An index outside the declared types answers 0, as it does for a procedure with no
        // declared types.
        if (nParametre < 0 || static_cast<size_t>(nParametre) >= m_types.size()) return 0;
        return m_types[static_cast<size_t>(nParametre)];
    }

private:
    // Private, so that nRelease is the only way to end a procedure.
    ~CHostProcedure() { --gnProceduresVivantes; }
    void _Journal(int nIndice, const char* pszOperation, const std::string& sArgs = std::string()) {
        // Written to the origin's journal, for example "proc Calcul:4 bAppelle(2)"; the thread
        // machine shares that journal, so the order of the lines is the order of the calls.
        m_pOrigine->m_pJournal->Ecrit("proc " + m_sNom + ":" + std::to_string(nIndice) + " " + pszOperation + "(" +
                                      sArgs + ")");
    }

    // Starts at 1: the reference of whoever asked for the procedure.
    std::atomic<int> m_nRef{1};
    std::string m_sNom;
    PFNHostProcedure m_pfn;
    bool m_bValide;
    std::vector<int> m_types;
    bool m_bEchecAvecErreur;
    CHostVM* m_pOrigine;
    CHostVM* m_pVMAppel;
};

int CHostVM::s_nGetProceduresVivantes() { return gnProceduresVivantes.load(); }

// ---- The virtual machine ----
// A query of the application as a test registered it.
class CHostVM::CHostRequete final : public IDescriptionRequeteKL {
public:
    CHostRequete(std::wstring sNom, std::wstring sNomEffectif)
        : m_sNom(std::move(sNom)), m_sNomEffectif(std::move(sNomEffectif)) {}
    const wchar_t* vpszGetNom() override { return m_sNom.c_str(); }
    const wchar_t* vpszGetNomEffectif() override { return m_sNomEffectif.c_str(); }

private:
    std::wstring m_sNom, m_sNomEffectif;
};

// A machine made with a journal writes into it, as the thread and context machines do with their
// creator's; without one it gets its own.
CHostVM::CHostVM(std::string sNom, std::shared_ptr<CHostJournalVM> pJournal)
    : m_sNom(std::move(sNom)),
      m_pJournal(pJournal ? std::move(pJournal) : std::make_shared<CHostJournalVM>()),
      m_pclDerniereErreur(std::make_unique<CXErrorModule>()) {
    // Run for context and thread machines too, because bAppelleFonction looks only in the
    // functions of the machine it is called on.
    EnregistreFonctionsInternes(*this);
    _EnregistreSelectionFichier();
    EnregistreFonctionsTelechargement(*this);  // downloads (HostVMTelechargement.h)
}

CHostVM::~CHostVM() = default;

void CHostVM::_Journal(int nSlot, const char* pszOperation, const std::string& sArgs) {
    // Every executed code and call writes a line, straight into the journal.
    m_pJournal->EcritAppel(m_sNom, nSlot, pszOperation, sArgs);
}

// Looks the name up in this machine, but binds the procedure to pVMAppel for its calls. An unknown
// name and a null one both fill the error and return null.
CHostProcedure* CHostVM::_pCreeProcedure(const wchar_t* pszNom, CHostVM* pVMAppel, CXError* pclErreur) {
    CProcedure proc;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = pszNom ? m_procedures.find(pszNom) : m_procedures.end();
        if (it == m_procedures.end()) {
            RemplitErreurVM(pclErreur, VMERR_PROCEDURE_INCONNUE, 0, 0);
            return nullptr;
        }
        // Copied under the lock so that the object can be built after the lock is dropped.
        proc = it->second;
    }
    // pszNom cannot be null here: a null name took the unknown path above.
    return new CHostProcedure(pszNom, proc, this, pVMAppel);
}

IAppelMethode* CHostVM::piTrouveProcedure(const wchar_t* pszNom, void* pReserve, CXError* pclErreur) {
    _Journal(0, "piTrouveProcedure", sTexte(pszNom) + ", " + sPointeur(pReserve) + ", " + sPointeur(pclErreur));
    return _pCreeProcedure(pszNom, this, pclErreur);
}

void CHostVM::EnregistreVariable(const std::wstring& sNom, IKLVariable* piVariable) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The pointer is stored without a reference; registering the same name again replaces it.
    m_variablesParNom[sNom] = piVariable;
}

IKLVariable* CHostVM::piGetVariableParNom(const wchar_t* pszNom, CXError* pclErreur) {
    _Journal(408, "piGetVariableParNom", sTexte(pszNom) + ", " + sPointeur(pclErreur));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = pszNom ? m_variablesParNom.find(pszNom) : m_variablesParNom.end();
        if (it != m_variablesParNom.end()) return it->second;
    }
    RemplitErreurVM(pclErreur, VMERR_VARIABLE_INCONNUE, 408, 0);
    return nullptr;
}

// Common end of the procedure pushes. The journal line must come before the push:
// _bParametreSecret takes the stack's present height as the index of the parameter being pushed,
// and after push_back it would test the next one.
int CHostVM::_bEmpile(int nSlot, const char* pszOperation, CHostParametre p, const std::string& sArgs,
                      CXError* pclErreur) {
    // A secret parameter of the procedure being called is journalled
    // masked, whatever the form it is pushed in.
    _Journal(nSlot, pszOperation, _bParametreSecret() ? std::string("***") : sArgs);
    // A refused push has its journal line but leaves the stack as it was.
    if (m_bRefuseEmpile) {
        RemplitErreurVM(pclErreur, VMERR_REFUS, nSlot, 0);
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_parametres.push_back(std::move(p));
    return 1;
}

int CHostVM::bEmpileChaine(const wchar_t* psz, CXError* pclErreur) {
    CHostParametre p;
    // Null is pushed as an empty text; only the journal shows the difference.
    p.sTexte = psz ? psz : L"";
    return _bEmpile(1, "bEmpileChaine", std::move(p), sTexte(psz), pclErreur);
}
int CHostVM::bEmpileChaine_Cur(const wchar_t* psz, CXError* pclErreur) {
    CHostParametre p;
    p.eGenre = CHostParametre::CHAINE_CUR;
    p.sTexte = psz ? psz : L"";
    return _bEmpile(2, "bEmpileChaine_Cur", std::move(p), sTexte(psz), pclErreur);
}
int CHostVM::bEmpileEntier(int n, CXError* pclErreur) {
    CHostParametre p;
    p.eGenre = CHostParametre::ENTIER;
    p.nEntier = n;
    return _bEmpile(3, "bEmpileEntier", std::move(p), std::to_string(n), pclErreur);
}
// The value is kept by address, not copied, so it must live until the call has run. Its type word
// is noted at once in nEntier.
int CHostVM::bEmpileAny(const CAny* pclValeur, CXError* pclErreur) {
    CHostParametre p;
    p.eGenre = CHostParametre::ANY;
    p.nEntier = wTypeAny(pclValeur);
    p.p = pclValeur;
    // Room for "type 0x", four digits of a 16-bit word and the final zero: 12 characters.
    char sz[16];
    std::snprintf(sz, sizeof sz, "type 0x%x", static_cast<unsigned>(p.nEntier));
    return _bEmpile(4, "bEmpileAny", std::move(p), pclValeur ? sz : "null", pclErreur);
}
int CHostVM::bEmpileChamp(IObjetAPCode* piChamp, CXError* pclErreur) {
    CHostParametre p;
    p.eGenre = CHostParametre::CHAMP;
    // Kept as a bare pointer, without a reference.
    p.p = piChamp;
    return _bEmpile(5, "bEmpileChamp", std::move(p), sPointeur(piChamp), pclErreur);
}
int CHostVM::bEmpileTableau(IKLTableau* piTableau, CXError* pclErreur) {
    CHostParametre p;
    p.eGenre = CHostParametre::TABLEAU;
    p.p = piTableau;
    return _bEmpile(6, "bEmpileTableau", std::move(p), sPointeur(piTableau), pclErreur);
}
int CHostVM::bSetCallingObject(IObjetAPCode* piObjet, CXError* pclErreur) {
    _Journal(7, "bSetCallingObject", sPointeur(piObjet));
    // The object is journalled but not kept.
    return 1;
}
void CHostVM::PrepareAppel() { _Journal(8, "PrepareAppel"); }
// Names the value the next call writes its result to. _bExecute or bExecuteCode takes it, and
// LibereVMPourAppel forgets it if no call did.
void CHostVM::SetResultatAppel(CAny* pclResultat) {
    _Journal(9, "SetResultatAppel", sPointeur(pclResultat));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pResultatAppel = pclResultat;
}
void CHostVM::DepileParametres(int nNbParametre) {
    _Journal(10, "DepileParametres", std::to_string(nNbParametre));
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t n = nNbParametre > 0 ? static_cast<size_t>(nNbParametre) : 0;
    // With three parameters on the stack, a count of 2 leaves one, and a count of 5 empties it. A
    // negative count removes nothing.
    m_parametres.resize(n < m_parametres.size() ? m_parametres.size() - n : 0);
}
void CHostVM::LibereVMPourAppel() {
    _Journal(11, "LibereVMPourAppel");
    std::lock_guard<std::mutex> lock(m_mutex);
    // Dropped here so that a result announced for this use of the machine cannot receive the
    // result of a later call.
    m_pResultatAppel = nullptr;
    ++m_suiviAppels.nRendus;
}

// ---- procedure parameters ----
int CHostVM::bEmpileChaineA(const char* psz, CXError* pclErreur) {
    CHostParametre p;
    p.eGenre = CHostParametre::CHAINE_A;
    p.sOctets = psz ? psz : "";
    std::string sJournal;
    // The loop variable is unsigned: as signed characters, bytes from 0x80 up would be negative
    // and pass the test below. The parameter keeps the bytes as they are, while the journal shows
    // E9 as \xe9, so its line stays ASCII.
    for (unsigned char c : p.sOctets) {
        if (c < 0x80) {
            sJournal += static_cast<char>(c);
        } else {
            char sz[8];
            std::snprintf(sz, sizeof sz, "\\x%02x", c);
            sJournal += sz;
        }
    }
    return _bEmpile(403, "bEmpileChaineA", std::move(p), psz ? sJournal : std::string("null"), pclErreur);
}

int CHostVM::bEmpileReference(CAny* pclValeur, int* pbAffecte, CXError* pclErreur) {
    CHostParametre p;
    p.eGenre = CHostParametre::REFERENCE;
    p.nEntier = wTypeAny(pclValeur);
    // The registered function receives both addresses and may write through them during the call,
    // so the value and the flag must live until it ends.
    p.pReference = pclValeur;
    p.pbAffecte = pbAffecte;
    char sz[16];
    std::snprintf(sz, sizeof sz, "type 0x%x", static_cast<unsigned>(p.nEntier));
    return _bEmpile(404, "bEmpileReference", std::move(p), pclValeur ? sz : "null", pclErreur);
}

void CHostVM::DeclareParametres(const std::wstring& sNom, std::vector<int> types, bool bEchecAvecErreur) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Creates the entry when the name is not registered yet, so this and EnregistreProcedure can
    // come in either order. A procedure only declared has no function, and _bExecute then answers
    // 1.
    CProcedure& proc = m_procedures[sNom];
    proc.types = std::move(types);
    proc.bEchecAvecErreur = bEchecAvecErreur;
}

CHostVM::SSuiviAppels CHostVM::SuiviAppels() const {
    // Both counts are copied under one lock, so they belong to the same moment.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_suiviAppels;
}
// ---- end procedure parameters ----
void CHostVM::PrepareNouvelAppel() {
    _Journal(12, "PrepareNouvelAppel");
    // A new call of 67 from SQL: no argument pushed, no error yet.
    std::lock_guard<std::mutex> lock(m_mutex);
    // The SQL path continues in this order: bEmpileColonne or bEmpileValeur for each argument,
    // bAppelleFonction, then pclGetDerniereErreur after a failure.
    m_argumentsSQL.clear();
    m_pclDerniereErreur->RAZ();
    m_nArgumentEnErreur = -1;
}

int CHostVM::bEmpileColonne(void* hRubrique, int nIndice) {
    _Journal(15, "bEmpileColonne", sPointeur(hRubrique) + ", " + std::to_string(nIndice));
    std::lock_guard<std::mutex> lock(m_mutex);
    // The list's size is the index of the argument now being pushed, from zero: a refused index of
    // 1 lets the first argument in and refuses the second. A negative setting matches nothing.
    if (static_cast<int>(m_argumentsSQL.size()) == m_nArgumentRefuse) {
        if (m_bRefusAvecErreur) RemplitErreurVM(m_pclDerniereErreur.get(), VMERR_REFUS, 15, m_nArgumentRefuse);
        m_argumentsSQL.push_back({});  // the place stays taken: the next argument keeps its index
        return 0;
    }
    CHostArgumentSQL a;
    a.bColonne = true;
    a.hRubrique = hRubrique;
    a.nIndice = nIndice;
    m_argumentsSQL.push_back(a);
    return 1;
}

int CHostVM::bEmpileValeur(const CAny* pclValeur, int n1, int n2) {
    _Journal(16, "bEmpileValeur", sPointeur(pclValeur) + ", " + std::to_string(n1) + ", " + std::to_string(n2));
    std::lock_guard<std::mutex> lock(m_mutex);
    // The same refusal as for a column, so an index counts columns and values together.
    if (static_cast<int>(m_argumentsSQL.size()) == m_nArgumentRefuse) {
        if (m_bRefusAvecErreur) RemplitErreurVM(m_pclDerniereErreur.get(), VMERR_REFUS, 16, m_nArgumentRefuse);
        m_argumentsSQL.push_back({});
        return 0;
    }
    CHostArgumentSQL a;
    // Only the address is kept: the value must live until the call.
    a.pValeur = pclValeur;
    m_argumentsSQL.push_back(a);
    return 1;
}

void CHostVM::SetArgumentEnErreur(int nArgument) {
    _Journal(329, "SetArgumentEnErreur", std::to_string(nArgument));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nArgumentEnErreur = nArgument;
}

CXError* CHostVM::pclGetDerniereErreur() {
    _Journal(330, "pclGetDerniereErreur");
    std::lock_guard<std::mutex> lock(m_mutex);
    // Null means no error. Otherwise the pointer is to the machine's own error object, which
    // PrepareNouvelAppel resets.
    return m_pclDerniereErreur->bEstErreur() ? m_pclDerniereErreur.get() : nullptr;
}

void CHostVM::EnregistreProcedureSQL(int nComposante, int nFonction, int nSyntaxe, PFNHostProcedureSQL pfn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The syntax is the third part of the key; bAppelleFonction compares it with its nZero
    // argument.
    m_proceduresSQL[{nComposante, nFonction, nSyntaxe}] = std::move(pfn);
}

intptr_t CHostVM::nGetInfo(int nInfo, int nItem, IVM* piVM) {
    _Journal(13, "nGetInfo", std::to_string(nInfo) + ", " + std::to_string(nItem) + ", " + sPointeur(piVM));
    if (nInfo == INFO_SORTIE && nItem == 0) return reinterpret_cast<intptr_t>(m_piSortieDocument);
    // Asked of the root, so that a context answers as the application's machine does.
    if (nInfo == INFO_MODE_CHAINE) return _Racine().m_nModeChaine;
    // The key of the services, which the shop's keyed query takes.
    if (nInfo == INFO_SERVICES && nItem == 2) return CLE_SERVICES_VM;
    return 0;
}

IVM* CHostVM::piGetVMThread(int eKind, const wchar_t* pszNom, IAppelMethode** ppiProcedure, CXError* pclErreur) {
    _Journal(14, "piGetVMThread", std::to_string(eKind) + ", " + sTexte(pszNom));
    if (m_bSansVMThread) {
        RemplitErreurVM(pclErreur, VMERR_REFUS, 14, 0);
        return nullptr;
    }
    // The context of the calling thread.
    // Kind 15 without a procedure name asks for a context for the calling
    // thread alone (a background download runs its calls there).
    if (eKind == KIND_CONTEXTE_THREAD && !pszNom) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // One machine per calling thread: a second request from the same thread gets the machine
        // made by the first.
        std::unique_ptr<CHostVM>& p = m_contextesThread[std::this_thread::get_id()];
        // The entry was inserted by the line above and is already counted, so the first context's
        // name ends in ".ctx1".
        if (!p) p = std::make_unique<CHostVM>(m_sNom + ".ctx" + std::to_string(m_contextesThread.size()), m_pJournal);
        return p.get();
    }
    // Made at the first request and then reused for the others.
    if (!m_pVMThread) {
        m_pVMThread = std::make_unique<CHostVM>(m_sNom + ".thread", m_pJournal);
    }
    // Found in this machine but bound to the thread's: the caller must push its parameters on the
    // machine returned below.
    CHostProcedure* pProc = _pCreeProcedure(pszNom, m_pVMThread.get(), pclErreur);
    if (!pProc) return nullptr;
    if (ppiProcedure) {
        // The caller's pointer must start as null or as a procedure it holds a reference to; that
        // reference is given back before the pointer is replaced.
        if (*ppiProcedure) (*ppiProcedure)->nRelease();
        *ppiProcedure = pProc;
    } else {
        // Nobody wants the procedure, so its only reference is given back, which deletes it.
        pProc->nRelease();
    }
    return m_pVMThread.get();
}

// Runs a procedure's function on the last nNbParametre parameters of this machine. The parameters
// and the result's address are taken off the machine first, so the function may push and call
// again on it.
int CHostVM::_bExecute(const PFNHostProcedure& pfn, int nNbParametre, CXError* pclErreur) {
    std::vector<CHostParametre> params;
    CAny* pResultat = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Checked before anything is taken: a wrong count fails with the stack and the announced
        // result unchanged.
        if (nNbParametre < 0 || static_cast<size_t>(nNbParametre) > m_parametres.size()) {
            RemplitErreurVM(pclErreur, VMERR_PARAMETRES, nNbParametre, static_cast<int>(m_parametres.size()));
            return 0;
        }
        // The parameters keep their push order. From a, b, c a count of 2 hands over b and c, and
        // a stays for the call it was pushed for.
        params.assign(m_parametres.end() - nNbParametre, m_parametres.end());
        m_parametres.resize(m_parametres.size() - static_cast<size_t>(nNbParametre));
        pResultat = m_pResultatAppel;
        // Taken by this call alone: a call nested in the function must not write to it.
        m_pResultatAppel = nullptr;
        // The marks belonged to the parameters just taken; left in place, they would mask those of
        // the next procedure.
        m_secretsEnCours.clear();
    }
    // A procedure without a function counts as a success.
    return pfn ? pfn(params, pResultat) : 1;
}

// ---- telemetry results ----
IAppelMethode* CHostVM::piTrouveProcedureCollection(const wchar_t* pszCollection, const wchar_t* pszProcedure,
                                                    CXError* pclErreur) {
    _Journal(400, "piTrouveProcedureCollection",
             sTexte(pszCollection) + ", " + sTexte(pszProcedure) + ", " + sPointeur(pclErreur));
    // The key is the two names joined by a dot; procedures and secret marks must be registered
    // under that joined name. A null part counts as empty.
    const std::wstring sNom = std::wstring(pszCollection ? pszCollection : L"") + L"." +
                              std::wstring(pszProcedure ? pszProcedure : L"");
    CHostProcedure* pProc = _pCreeProcedure(sNom.c_str(), this, pclErreur);
    if (pProc) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_secrets.find(sNom);
        // A procedure without marks empties the set, so marks of one found earlier and not called
        // do not apply to it.
        m_secretsEnCours = it == m_secrets.end() ? std::set<int>() : it->second;
        // The marked indexes count from this height. If two parameters are already on the stack
        // and index 1 is marked, the push at height 2 is written in clear and the one at height 3
        // is masked.
        m_nBaseSecrets = m_parametres.size();
    }
    return pProc;
}
int CHostVM::bEmpilePointeur(void* pPointeur, CXError* pclErreur) {
    CHostParametre p;
    p.eGenre = CHostParametre::POINTEUR;
    p.p = pPointeur;
    return _bEmpile(401, "bEmpilePointeur", std::move(p), sPointeur(pPointeur), pclErreur);
}
int CHostVM::nAfficheResultatTlm(int nQuestion) {
    _Journal(402, "nAfficheResultatTlm", std::to_string(nQuestion));
    return m_nAfficheResultatTlm;
}
void CHostVM::SetParametresSecrets(const std::wstring& sProcedure, std::set<int> parametres) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Read when piTrouveProcedureCollection finds the procedure; a later change does not touch a
    // call being prepared.
    m_secrets[sProcedure] = std::move(parametres);
}
bool CHostVM::_bParametreSecret() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A stack popped below the starting height no longer holds this procedure's parameters, and
    // the subtraction below would wrap around.
    if (m_secretsEnCours.empty() || m_parametres.size() < m_nBaseSecrets) return false;
    return m_secretsEnCours.count(static_cast<int>(m_parametres.size() - m_nBaseSecrets)) != 0;
}
// ---- end telemetry results ----

int CHostVM::nGetNbParametre() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_parametres.size());
}

// ---- Slots named by the product ----
int CHostVM::nGetLangueCourante() {
    _Journal(17, "nGetLangueCourante");
    return _Racine().m_nLangueCourante;
}

// Runs a function registered for the component and function numbers. A procedure registered for
// SQL under the same numbers and nZero comes first and uses other arguments: those of slots 15 and
// 16 instead of those of 149, 230 and 406.
int CHostVM::bAppelleFonction(int nComposante, int nFonction, int nZero, int nNbArgument, CXError* pclErreur) {
    _Journal(67, "bAppelleFonction", std::to_string(nComposante) + ", " + std::to_string(nFonction) + ", " +
                                         std::to_string(nZero) + ", " + std::to_string(nNbArgument));
    PFNHostFonction pfn;
    std::vector<std::wstring> args;
    std::map<size_t, std::shared_ptr<CAny>> valeurs;  // value arguments pushed for a call
    CAny* pResultat = nullptr;
    PFNHostProcedureSQL pfnSQL;
    std::vector<CHostArgumentSQL> argsSQL;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto itSQL = m_proceduresSQL.find({nComposante, nFonction, nZero});
        if (itSQL != m_proceduresSQL.end()) {
            pfnSQL = itSQL->second;
            // The SQL arguments and the result's address are taken even if the count then proves
            // wrong, so they cannot leak into a later call.
            argsSQL.swap(m_argumentsSQL);
            pResultat = m_pResultatFonction;
            m_pResultatFonction = nullptr;
        }
    }
    if (pfnSQL) {
        // A procedure resolved for SQL: its arguments are those of slots 15
        // and 16; a failure leaves its error as the last error (330).
        if (nNbArgument < 0 || static_cast<size_t>(nNbArgument) > argsSQL.size()) {
            RemplitErreurVM(m_pclDerniereErreur.get(), VMERR_PARAMETRES, nNbArgument, static_cast<int>(argsSQL.size()));
            return 0;
        }
        // Keeps the last nNbArgument arguments and drops those before them.
        argsSQL.erase(argsSQL.begin(), argsSQL.end() - nNbArgument);
        // The function fills an error of its own, because it runs without the lock; the machine's
        // last error is replaced only on a failure that set one.
        CXErrorModule clErreur;
        const int bOk = pfnSQL(argsSQL, pResultat, &clErreur);
        if (!bOk && clErreur.bEstErreur()) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pclDerniereErreur->vCopy(&clErreur);
        }
        return bOk ? 1 : 0;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The pushed arguments and the result value belong to this call
        // whatever its outcome.
        args.swap(m_argumentsFonction);
        valeurs.swap(m_valeursFonction);
        pResultat = m_pResultatFonction;
        m_pResultatFonction = nullptr;
        // Looked up in this machine only. The arguments are already taken, so an unknown function
        // uses them up too.
        auto it = m_fonctions.find({nComposante, nFonction});
        if (it != m_fonctions.end()) pfn = it->second;
    }
    if (!pfn) {
        RemplitErreurVM(pclErreur, VMERR_FONCTION_INCONNUE, nComposante, nFonction);
        return 0;
    }
    if (nNbArgument < 0 || static_cast<size_t>(nNbArgument) > args.size()) {
        RemplitErreurVM(pclErreur, VMERR_PARAMETRES, nNbArgument, static_cast<int>(args.size()));
        return 0;
    }
    // Index, among all the pushed arguments, of the first one of this call. With five pushed and a
    // count of 2 it is 3, so a value pushed at index 4 becomes entry 1 of valeursAppel.
    const size_t nPremier = args.size() - static_cast<size_t>(nNbArgument);
    std::vector<std::shared_ptr<CAny>> valeursAppel(static_cast<size_t>(nNbArgument));
    for (auto& [n, p] : valeurs)
        if (n >= nPremier && n - nPremier < valeursAppel.size()) valeursAppel[n - nPremier] = p;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Installs this call's values for pclValeurArgument, and the local keeps those of the call
        // around it. The second swap, after the function, puts them back; without it an outer
        // function would lose its values after a nested call.
        valeursAppel.swap(m_valeursAppel);
    }
    args.erase(args.begin(), args.end() - nNbArgument);
    // Run without the lock, since the function may call the machine back, if only for
    // pclValeurArgument.
    const int bOk = pfn(args, pResultat);
    {
        std::lock_guard<std::mutex> lock(m_mutex);  // the caller's values back
        valeursAppel.swap(m_valeursAppel);
    }
    if (bOk) return 1;
    RemplitErreurVM(pclErreur, VMERR_FONCTION_ECHEC, nComposante, nFonction);
    return 0;
}

int CHostVM::nNotifie(void* pContexte, int n1, int n2) {
    _Journal(109, "nNotifie", sPointeur(pContexte) + ", " + std::to_string(n1) + ", " + std::to_string(n2));
    return 0;
}
int CHostVM::nQuestionVM(int nQuestion) {
    _Journal(96, "nQuestionVM", std::to_string(nQuestion));
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto& m = _Racine().m_reponsesQuestion;
    auto it = m.find(nQuestion);
    // A question with no registered answer gives 0.
    return it == m.end() ? 0 : it->second;
}
IVMData* CHostVM::piGetVMData() {
    _Journal(122, "piGetVMData");
    // The application's resources, once a test set their folder (HostVMRessources.h)
    return piRessourcesVM();
}
void* CHostVM::hGetFenetreParent() {
    _Journal(125, "hGetFenetreParent");
    return nullptr;
}
int CHostVM::bArgumentAbsent(int nArgument, uint32_t nIdAppel) {
    _Journal(126, "bArgumentAbsent", std::to_string(nArgument) + ", " + std::to_string(nIdAppel));
    std::lock_guard<std::mutex> lock(m_mutex);
    // The list is kept per call identifier, as SetArgumentsAbsents registered it; a call without a
    // list has no absent argument.
    auto it = m_absents.find(nIdAppel);
    if (it == m_absents.end()) return 0;
    for (int n : it->second)
        if (n == nArgument) return 1;
    return 0;
}

int CHostVM::nStockeResultat(uint32_t nSlot, const void* pValeur, int nCode) {
    _Journal(133, "nStockeResultat", std::to_string(nSlot) + ", " + sPointeur(pValeur) + ", " + std::to_string(nCode));
    CHostResultat r;
    // The value is read before the lock is taken, because reading may call into the module's own
    // objects. A null value and a code that cannot be read give 105, and the slot keeps its
    // earlier result.
    if (!pValeur || !bLitValeurModule(pValeur, nCode, r)) return 105;
    std::lock_guard<std::mutex> lock(m_mutex);
    CHostResultat& rSlot = m_resultats[nSlot];
    // A multiple value's handle is the address of its slot. Storing in the slot ends the multiple,
    // and bSetValeurMultiple then refuses the old handle.
    auto itMultiple = m_multiples.find(&rSlot);
    if (itMultiple != m_multiples.end()) {
        m_multiples.erase(itMultiple);
        // A control handed back (140) after the call made its name-and-object
        // pair: the pair stays the call's result and the control is kept
        // with it.
        if ((nCode & 0xFF) == 140 && rSlot.nCode == CHostResultat::kCODE_MULTIPLE) {
            rSlot.pObjet = r.pObjet;
            return 0;
        }
    }
    // The replaced result may hold a reference, which the move below would lose.
    LibereObjet(rSlot);
    rSlot = std::move(r);
    return 0;
}

int CHostVM::bEmpileArgumentAny(const CAny* pclValeur) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "type 0x%x", static_cast<unsigned>(wTypeAny(pclValeur)));
    _Journal(406, "bEmpileArgumentAny", pclValeur ? sz : "null");
    // The machine keeps a copy of its own, so the caller's value may go as soon as this returns.
    auto p = std::make_shared<CAny>();
    std::wstring sTexte;
    if (pclValeur) {
        *p = *pclValeur;
        CXYString<wchar_t> s;
        // An object value is not turned into text; its text argument stays empty, as it does when
        // the conversion fails.
        if (pclValeur->nGetTypeCode() != ANYTYPE_KLOBJET_ANY && pclValeur->__nFillString(s, nullptr) < 100 &&
            s.pszGet())
            sTexte = s.pszGet();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // The key is the index the text takes on the next line, so the value must be stored before the
    // text is pushed. Both lists then describe the same argument.
    m_valeursFonction[m_argumentsFonction.size()] = std::move(p);
    m_argumentsFonction.push_back(std::move(sTexte));
    return 1;
}

const CAny* CHostVM::pclValeurArgument(size_t i) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // i counts from the first argument of the running call. Null means an argument pushed as text,
    // an index beyond the call's arguments, or no call running. The pointer is good only during
    // that call.
    return i < m_valeursAppel.size() ? m_valeursAppel[i].get() : nullptr;
}

int CHostVM::bEmpileArgumentW(const wchar_t* psz) {
    _Journal(149, "bEmpileArgumentW", sTexte(psz));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_argumentsFonction.emplace_back(psz ? psz : L"");
    return 1;
}

void* CHostVM::piGetContextePage() {
    _Journal(160, "piGetContextePage");
    // The web-page context of the web-server runtime.
    if (Settings().nCodeProduitExecution == 30) return static_cast<IContextePage*>(&ContextePage());
    return nullptr;
}
INQContextExtended* CHostVM::piGetContexteBase(CXError* pclErreur) {
    _Journal(173, "piGetContexteBase", sPointeur(pclErreur));
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_piContexteBase;
}
int CHostVM::nRenvoieValeurPropriete(void* pContexte, const void* pValeur, int nCode) {
    _Journal(181, "nRenvoieValeurPropriete", sPointeur(pContexte) + ", " + sPointeur(pValeur) + ", " +
                                                 std::to_string(nCode));
    CHostResultat r;
    if (!pContexte || !pValeur || !bLitValeurModule(pValeur, nCode, r)) return 105;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The context's address is only a key. A first result creates an empty entry here, and a later
    // one replaces the earlier after its reference is given back.
    LibereObjet(m_resultatsContexte[pContexte]);
    m_resultatsContexte[pContexte] = std::move(r);
    return 0;
}
void* CHostVM::piGetApercu(int n) {
    _Journal(191, "piGetApercu", std::to_string(n));
    return nullptr;
}
IKLTableau* CHostVM::piNouveauTableau(int n) {
    _Journal(196, "piNouveauTableau", std::to_string(n));
    return piCreeTableauKL(n);
}
int CHostVM::bAffecteVariable(CAny* pclDestination, const CAny* pclSource, CXError* pclErreur) {
    _Journal(205, "bAffecteVariable", sPointeur(pclDestination) + ", " + sPointeur(pclSource));
    PFNHostAffecteVariable pfn;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pfn = m_pfnAffecte;
    }
    // Without a registered function, or with either value null, the answer is 0 and nothing is
    // assigned.
    return pfn && pclDestination && pclSource ? pfn(pclDestination, pclSource, pclErreur) : 0;
}
int CHostVM::bCreeVariable(const void* pDescription, CXError* pclErreur) {
    _Journal(206, "bCreeVariable", sPointeur(pDescription));
    PFNHostCreeVariable pfn;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pfn = m_pfnCreeVariable;
    }
    // Only a description of the size the virtual machine knows is read.
    const auto* pst = static_cast<const STDescriptionVariableVM*>(pDescription);
    if (!pfn || !pst || pst->nTaille != sizeof(STDescriptionVariableVM) || !pst->pclVariable) return 0;
    return pfn(*pst, pclErreur);
}
void* CHostVM::piCreeObjet(void* piType, CXError* pclErreur) {
    _Journal(207, "piCreeObjet", sPointeur(piType));
    // Types are recognised by address: piType must be the very pointer that the matching Type
    // function returns. The null test keeps a null type from matching.
    if (piType && piType == TypeImagePNT()) return piCreeObjetImage();
    if (piType && piType == TypeGeoPosition()) return piCreeGeoPosition();
    if (piType && piType == TypeTraitPNT()) return piCreeObjetTrait();  // the painter's line and corner types
    if (piType && piType == TypeCoinPNT()) return piCreeObjetCoin();
    if (piType && piType == TypeHTTPRequete()) return piCreeHTTPRequete();
    return nullptr;
}

IImageLoader* CHostVM::piGetImageLoader() {
    _Journal(208, "piGetImageLoader");
    return &ImageLoaderVM();
}

int CHostVM::bLitArgument(int nArgument, uint32_t nMotContexte, CAny* pclValeur, CXError* pclErreur) {
    _Journal(211, "bLitArgument", std::to_string(nArgument) + ", " + std::to_string(nMotContexte));
    PFNHostArgument pfn;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Arguments are numbered from 1, so argument 1 is entry 0. A context word other than the
        // one given to SetArguments finds nothing, even for a valid number.
        if (pclValeur && nMotContexte == m_nMotContexte && nArgument >= 1 &&
            static_cast<size_t>(nArgument) <= m_arguments.size())
            pfn = m_arguments[static_cast<size_t>(nArgument) - 1];
    }
    // A missing argument, a null destination and a function that returns 0 all end in the same
    // error.
    if (!pfn || !pfn(pclValeur)) {
        RemplitErreurVM(pclErreur, VMERR_ARGUMENT, nArgument, static_cast<int>(nMotContexte));
        return 0;
    }
    return 1;
}

int CHostVM::bEmpileArgumentA(const char* psz) {
    _Journal(230, "bEmpileArgumentA", psz ? psz : "null");
    std::wstring s;
    // Each byte gives one wide character through the 1252 table; a null pointer pushes an empty
    // text.
    for (const char* p = psz; p && *p; ++p) s += CHostInfoLocale::s_cDepuis1252(*p);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_argumentsFonction.push_back(std::move(s));
    return 1;
}

int CHostVM::nAvantFenetre() {
    _Journal(239, "nAvantFenetre");
    return 0;
}
int CHostVM::bAvertissementsIntegrite() {
    _Journal(331, "bAvertissementsIntegrite");
    return m_bAvertissementsIntegrite ? 1 : 0;
}
// ---- Drawing permission and run-time warnings (slots 395, 396) ----
int CHostVM::bDessinInterdit() {
    _Journal(395, "bDessinInterdit");
    return m_bDessinInterdit ? 1 : 0;
}
int CHostVM::bAvertissementExecVoulu(int nModule, int nCode) {
    _Journal(396, "bAvertissementExecVoulu", std::to_string(nModule) + ", " + std::to_string(nCode));
    return m_bAvertissementsExec ? 1 : 0;
}
void CHostVM::PosteAvertissement(CXError* pclAvertissement) {
    _Journal(332, "PosteAvertissement", sPointeur(pclAvertissement));
    // A null warning leaves its journal line and no entry in the list.
    if (!pclAvertissement) return;
    SAvertissement a;
    // The code and the text are copied out, so the entry does not depend on the caller's error
    // object.
    a.nCode = nErreurU32(pclAvertissement, ERR_OFS_CODE);
    a.sMessage = sErreurTexte(pclAvertissement, ERR_OFS_MSG_UTILISATEUR);
    std::lock_guard<std::mutex> verrou(m_mutex);
    m_avertissements.push_back(std::move(a));
}
std::vector<CHostVM::SAvertissement> CHostVM::Avertissements() const {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return m_avertissements;
}
int CHostVM::nNotifieErreur(CXError* pclErreur) {
    _Journal(241, "nNotifieErreur", sPointeur(pclErreur));
    return 0;
}
int CHostVM::bEnumereElement(int nGenre, IEnumerationElement* piEnumeration) {
    _Journal(244, "bEnumereElement", std::to_string(nGenre) + ", " + sPointeur(piEnumeration));
    // A copy of the list, so that the calls below need no lock and a change made during them does
    // not disturb the loop.
    std::vector<SElementApplication> elements;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto& m = _Racine().m_elementsApplication;
        auto it = m.find(nGenre);
        if (it != m.end()) elements = it->second;
    }
    if (!piEnumeration) return 0;
    // Outside the lock: the callback may call this machine back.
    for (const SElementApplication& e : elements)
        if (!piEnumeration->vbEnumereElement(e.sElement.c_str(), e.sFenetre.c_str(), e.nOptions)) return 0;
    // Reached when the callback accepted every element, and also when there was none; a callback
    // that returns 0 stops the enumeration above with 0.
    return 1;
}
// A multiple value is the result of its call: made with its element count,
// each element read as a result of its own code.
int CHostVM::bSetValeurMultiple(void* pMultiple, int nIndice, const void* pValeur, int nCode) {
    _Journal(254, "bSetValeurMultiple", sPointeur(pMultiple) + ", " + std::to_string(nIndice) + ", " +
                                            sPointeur(pValeur) + ", " + std::to_string(nCode));
    // The multiple and the element are checked before the value is read.
    std::lock_guard<std::mutex> lock(m_mutex);
    // The handle is only compared with the known ones and not followed, so an outdated one is
    // refused without touching memory.
    auto it = m_multiples.find(pMultiple);
    if (it == m_multiples.end()) return 0;
    auto itR = m_resultats.find(it->second);
    // A multiple of three elements takes indexes 0 to 2.
    if (itR == m_resultats.end() || itR->second.nCode != CHostResultat::kCODE_MULTIPLE || nIndice < 0 ||
        static_cast<size_t>(nIndice) >= itR->second.valeurs.size())
        return 0;
    // Reading takes over the reference some codes carry, so it waits until the place is known to
    // be good; an element refused above leaves its reference with the module.
    CHostResultat r;
    if (!pValeur || !bLitValeurModule(pValeur, nCode, r)) return 0;
    LibereObjet(itR->second.valeurs[static_cast<size_t>(nIndice)]);
    itR->second.valeurs[static_cast<size_t>(nIndice)] = std::move(r);
    return 1;
}
void* CHostVM::piNouveauMultiple(uint32_t nIdAppel, int nNbValeur) {
    _Journal(273, "piNouveauMultiple", std::to_string(nIdAppel) + ", " + std::to_string(nNbValeur));
    // From 1 to 255 values; any other count makes no multiple and leaves the call's earlier result
    // alone.
    if (nNbValeur <= 0 || nNbValeur > 255) return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    CHostResultat& r = m_resultats[nIdAppel];
    LibereObjet(r);
    // Starts from a blank result, so that no text or object of the earlier one shows beside the
    // new values.
    r = CHostResultat{};
    r.nCode = CHostResultat::kCODE_MULTIPLE;
    r.valeurs.resize(static_cast<size_t>(nNbValeur));
    // The handle is the slot's own entry, stable while the map holds it.
    const void* p = &r;
    // Drops the handle already held for this call, so a call has at most one. The erase returns
    // the next position, which keeps the walk valid.
    for (auto it = m_multiples.begin(); it != m_multiples.end();)
        it = it->second == nIdAppel ? m_multiples.erase(it) : std::next(it);
    m_multiples[p] = nIdAppel;
    return const_cast<void*>(p);
}

int CHostVM::bRecoitResultat(CAny* pclResultat) {
    _Journal(328, "bRecoitResultat", sPointeur(pclResultat));
    std::lock_guard<std::mutex> lock(m_mutex);
    // Waits for the next bAppelleFonction, which takes it whether it succeeds or not. The value
    // must live until then.
    m_pResultatFonction = pclResultat;
    return 1;
}
int CHostVM::nRequeteElement(STRequeteElementVM* pstRequete, CXError* pclErreur) {
    _Journal(333, "nRequeteElement", sPointeur(pstRequete));
    return nRepondRequeteElement(pstRequete, pclErreur);
}

int CHostVM::bLitVariableComposante(int nModule, int nVariable, int nIndice, CAny* pclValeur, CXError* pclErreur) {
    InitialiseAllocateur();
    _Journal(334, "bLitVariableComposante",
             std::to_string(nModule) + ", " + std::to_string(nVariable) + ", " + std::to_string(nIndice));
    std::wstring s;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The mark covers the variable at every index, since nIndice is not part of it.
        if (m_variablesIllisibles.count({nModule, nVariable})) {
            if (pclErreur) pclErreur->AddUserMessageNoFormat(L"The variable cannot be read.");
            return 0;
        }
        auto it = m_variables.find({nModule, nVariable, nIndice});
        // A variable never assigned reads as an empty text, with success.
        if (it != m_variables.end()) s = it->second;
    }
    if (!pclValeur) return 0;
    pclValeur->__SetType(ANYTYPE_KLDSTRW, 0);
    // The size is in bytes: with a wchar_t of four bytes, three characters give 12.
    pclValeur->SetValueFromUNICODE(s.c_str(), static_cast<TAILLEANY>(s.size() * sizeof(wchar_t)));
    return 1;
}

int CHostVM::bAffecteVariableComposante(int nModule, int nVariable, int nIndice, const CAny* pclValeur,
                                        CXError* pclErreur) {
    _Journal(335, "bAffecteVariableComposante",
             std::to_string(nModule) + ", " + std::to_string(nVariable) + ", " + std::to_string(nIndice));
    InitialiseAllocateur();
    CXYString<wchar_t> s;
    // The opposite of the "below 100" test used elsewhere: from 100 up the conversion failed, and
    // the variable keeps its value.
    if (!pclValeur || pclValeur->__nFillString(s, nullptr) > 99) return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_variablesIllisibles.count({nModule, nVariable})) {
        if (pclErreur) pclErreur->AddUserMessageNoFormat(L"The variable cannot be assigned.");
        return 0;
    }
    // Kept as text whatever the type of the value, and read back as text by
    // bLitVariableComposante. The explicit length keeps zero characters inside it.
    m_variables[{nModule, nVariable, nIndice}].assign(s.pszGet(), static_cast<size_t>(s.nGetLength()));
    return 1;
}

void CHostVM::SetVariableComposante(int nModule, int nVariable, int nIndice, const std::wstring& s) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_variables[{nModule, nVariable, nIndice}] = s;
}

std::wstring CHostVM::sGetVariableComposante(int nModule, int nVariable, int nIndice) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_variables.find({nModule, nVariable, nIndice});
    return it == m_variables.end() ? std::wstring() : it->second;
}

void CHostVM::SetVariableIllisible(int nModule, int nVariable, bool b) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (b) m_variablesIllisibles.insert({nModule, nVariable});
    else m_variablesIllisibles.erase({nModule, nVariable});
}

// ---- Results and test settings ----
bool CHostVM::bGetResultat(uint32_t nSlot, CHostResultat& out) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_resultats.find(nSlot);
    if (it == m_resultats.end()) return false;
    // A copy: the machine keeps the result and still owns the reference its object may carry, so
    // the reader must not release it. bPrendResultat hands over both.
    out = it->second;
    return true;
}

bool CHostVM::bPrendResultat(uint32_t nSlot, CHostResultat& out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_resultats.find(nSlot);
    if (it == m_resultats.end()) return false;
    out = std::move(it->second);
    // The handle is the entry's address, so it must go while the entry still exists: the key could
    // not be formed after the erase below, and a new entry might get the same address.
    m_multiples.erase(&it->second);
    m_resultats.erase(it);
    return true;
}

bool CHostVM::bPrendResultatContexte(const void* pContexte, CHostResultat& out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_resultatsContexte.find(pContexte);
    if (it == m_resultatsContexte.end()) return false;
    // The object's reference leaves with the result; the entry is erased without LibereObjet, so
    // there is one owner.
    out = std::move(it->second);
    m_resultatsContexte.erase(it);
    return true;
}

void CHostVM::SetArgumentsAbsents(uint32_t nIdAppel, std::vector<int> arguments) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty list removes the entry, which bArgumentAbsent reads as no argument absent.
    if (arguments.empty()) m_absents.erase(nIdAppel);
    else m_absents[nIdAppel] = std::move(arguments);
}

namespace {
std::string sIdentiteCode(uint64_t n) {
    // Room for "0x", the sixteen digits of a 64-bit number and the final zero: 19 characters.
    char sz[24];
    std::snprintf(sz, sizeof sz, "0x%llx", static_cast<unsigned long long>(n));
    return sz;
}
}  // namespace

void CHostExecutionCode::LeveErreur(uint32_t nCode, const wchar_t* pszMessage) const {
    RemplitErreurTexte(pclErreur, 3, nCode, pszMessage);
}

void CHostExecutionCode::RepondBooleen(bool b) const {
    // Null when the caller announced no return value; the answer is then dropped.
    if (!pResultat) return;
    pResultat->__SetType(ANYTYPE_KLBOOL);
    // A boolean takes four bytes in a value, as LitAny reads it, so a C++ bool would be too small.
    // The type is set first because it decides how the bytes are read.
    const int32_t n = b ? 1 : 0;
    pResultat->SetValue(&n);
}

void CHostExecutionCode::RepondEntier4(int32_t n) const {
    if (!pResultat) return;
    pResultat->__SetType(ANYTYPE_KLI4);
    pResultat->SetValue(&n);
}

void CHostExecutionCode::RepondEntier8(int64_t n) const {
    if (!pResultat) return;
    pResultat->__SetType(ANYTYPE_KLI8);
    pResultat->SetValue(&n);
}

void CHostExecutionCode::Repond(const CAny& clValeur) const {
    // Writes a duplicate into the caller's value, so clValeur may be a local of the code that
    // answers.
    if (pResultat) clValeur.Duplique(pResultat);
}

CXError* CHostVM::pclChargeElement(STVMDataRequeteFichier* pstRequete) {
    if (!pstRequete) {
        _Journal(336, "pclChargeElement", "null");
        return pclRepondRequeteElementCompile(nullptr);
    }
    _Journal(336, "pclChargeElement",
             sTexte(pstRequete->pszElement) + ", " + sTexte(pstRequete->pszNomAlternatif) + ", " +
                 std::to_string(pstRequete->nTypeElement));
    return pclRepondRequeteElementCompile(pstRequete);
}

int CHostVM::bCodeExiste(uint64_t nIdentite, int nEvenement, void* piTraitement) {
    _Journal(337, "bCodeExiste", sIdentiteCode(nIdentite) + ", " + std::to_string(nEvenement & 0xFFFF));
    // Codes are kept on the root, and its mutex, not this machine's, guards them.
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    // Only the low 16 bits of the event count, here and when it is registered: 0x10012 and 0x12
    // name the same event.
    return racine.m_codes.count({nIdentite, nEvenement & 0xFFFF}) ? 1 : 0;
}

const void* CHostVM::pGetCode(uint64_t nIdentite, int nEvenement, uint32_t* pnTaille) {
    _Journal(338, "pGetCode", sIdentiteCode(nIdentite) + ", " + std::to_string(nEvenement & 0xFFFF));
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    auto it = racine.m_codes.find({nIdentite, nEvenement & 0xFFFF});
    // A code registered without a predefined action has size 0 but a pointer that is not null,
    // which sets it apart from an unknown code. The bytes belong to the map and last until the
    // code is replaced or erased.
    if (pnTaille) *pnTaille = it == racine.m_codes.end() ? 0 : static_cast<uint32_t>(it->second.sCode.size());
    return it == racine.m_codes.end() ? nullptr : it->second.sCode.data();
}

int CHostVM::bExecuteCode(uint64_t nCode, int nEvenement, void* piTraitement, CXError* pclErreur, int nParametre,
                          int nZero) {
    {
        // Run for every event of every object: its line is made on the stack.
        char sz[64] = "0x";
        // The bounds leave room for the longest numbers: 2 + 16 characters for the identity, 5 for
        // an event, 11 for nParametre and 4 for the separators make 38 of 64.
        char* p = std::to_chars(sz + 2, sz + 20, nCode, 16).ptr;
        *p++ = ',';
        *p++ = ' ';
        p = std::to_chars(p, sz + 40, nEvenement & 0xFFFF).ptr;
        *p++ = ',';
        *p++ = ' ';
        p = std::to_chars(p, sz + sizeof sz, nParametre).ptr;
        m_pJournal->EcritAppel(m_sNom, 339, "bExecuteCode", std::string_view(sz, size_t(p - sz)));
    }
    CHostExecutionCode ctx;
    // A shared copy of the function: the code may erase or replace its own registration while it
    // runs.
    std::shared_ptr<PFNHostCodeEvenement> pfn;
    // ---- super-control codes ----
    // The run takes the parameters pushed for it, with or without code.
    if (nParametre > 0) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Unlike _bExecute, a count larger than the stack takes what there is: with 3 asked and 2
        // pushed the code gets two, while ctx.nParametre still says 3.
        const size_t n = std::min(m_parametres.size(), static_cast<size_t>(nParametre));
        ctx.parametres.assign(m_parametres.end() - static_cast<std::ptrdiff_t>(n), m_parametres.end());
        m_parametres.resize(m_parametres.size() - n);
    }
    // ---- end super-control codes ----
    {
        // The code is registered on the application's machine; a window's
        // context runs it as its own.
        CHostVM& racine = _Racine();
        std::lock_guard<std::mutex> lock(racine.m_mutex);
        auto it = racine.m_codes.find({nCode, nEvenement & 0xFFFF});
        if (it == racine.m_codes.end()) return 0;
        pfn = it->second.pfn;
        // The return value registered for this run is the run's own.
        ctx.pResultat = m_pResultatAppel;
        // Cleared so that a run nested in this one does not write to the same value.
        m_pResultatAppel = nullptr;
        // The object and the child window being handled are set on the root, whichever context
        // runs the code.
        ctx.piObjetCode = racine.m_suiviCode.piObjet;
        ctx.pFenetreFille = racine.m_suiviCode.pFenetreFille;
        ctx.piFenetreFille = racine.m_suiviCode.piFenetreFille;
    }
    ctx.pVM = this;
    ctx.nIdentite = nCode;
    ctx.nEvenement = nEvenement & 0xFFFF;
    ctx.nParametre = nParametre;
    ctx.piTraitement = piTraitement;
    ctx.pclErreur = pclErreur;
    // Run with both mutexes free, since event code may call any slot, or another code, on this
    // machine.
    return (*pfn)(ctx);
}

// ---- The bracket of a module's own calls (slots 340 to 342) ----
namespace {
std::atomic<int> gnObjetsAppelVivants{0};

// What slot 342 hands out for the duration of a call: counted, so that a
// test sees that the module gives its reference back.
class CHostObjetAppel final : public CKVUnknown {
public:
    CHostObjetAppel() : CKVUnknown() {
        AddRef();
        ++gnObjetsAppelVivants;
    }
    ~CHostObjetAppel() override { --gnObjetsAppelVivants; }
};
}  // namespace

int CHostVM::s_nGetObjetsAppelVivants() { return gnObjetsAppelVivants.load(); }

void CHostVM::DebutAppelFonctionObjet() { _Journal(340, "DebutAppelFonctionObjet"); }
void CHostVM::FinAppelFonctionObjet() { _Journal(341, "FinAppelFonctionObjet"); }
CKVUnknown* CHostVM::piModeAppelFonctionObjet(int nMode) {
    _Journal(342, "piModeAppelFonctionObjet", std::to_string(nMode));
    // Mode 1 makes a new object at each call; any other mode gives null.
    return nMode == 1 ? new CHostObjetAppel : nullptr;
}

// ---- Timer ticks and generic actions (slots 343, 344) ----
void CHostVM::OnTimerVM(void* pDonneeTimer, int n1, int n2, int n3) {
    // The timer data is written as a decimal number, not as "ptr", so a test that passes a small
    // number can find it in the line.
    _Journal(343, "OnTimerVM",
             std::to_string(reinterpret_cast<uintptr_t>(pDonneeTimer)) + "," + std::to_string(n1) + "," +
                 std::to_string(n2) + "," + std::to_string(n3));
    std::function<void(void*)> pfn;
    {
        std::lock_guard<std::mutex> verrou(m_mutex);
        pfn = m_pfnTimer;
    }
    // Called on the copy with the lock dropped, so a tick may register another timer function.
    if (pfn) pfn(pDonneeTimer);
}

unsigned long CHostVM::dwActionGenerique(unsigned int nAction, unsigned long nArgument) {
    _Journal(344, "dwActionGenerique", std::to_string(nAction) + "," + std::to_string(nArgument));
    std::function<unsigned long(unsigned int, unsigned long)> pfn;
    {
        std::lock_guard<std::mutex> verrou(m_mutex);
        pfn = m_pfnActionGenerique;
    }
    return pfn ? pfn(nAction, nArgument) : 0;
}

// ---- The application's state (slots 345 to 352) ----
int CHostVM::nPrendVM() {
    const int n = ++m_nPrises;
    // The count goes into the line after the step, so a first take writes 1 and its return writes
    // 0.
    _Journal(345, "nPrendVM", std::to_string(n));
    return n;
}

int CHostVM::nRelacheVM() {
    // Nothing stops the count at zero: a negative number in the journal shows a return without a
    // take.
    const int n = --m_nPrises;
    _Journal(346, "nRelacheVM", std::to_string(n));
    return n;
}

int CHostVM::nGetModeGestionErreur() {
    _Journal(347, "nGetModeGestionErreur");
    return m_nModeGestionErreur;
}

int CHostVM::nGetEtat(int nEtat, int nZero) {
    _Journal(348, "nGetEtat", std::to_string(nEtat) + "," + std::to_string(nZero));
    const auto it = m_etats.find(nEtat);
    // A state no test has set answers 0.
    return it == m_etats.end() ? 0 : it->second;
}

IInfoProjetVM* CHostVM::piGetInfoProjet(int nGenre) {
    _Journal(349, "piGetInfoProjet", std::to_string(nGenre));
    // Only genre 0 has an answer. The object is a member of the machine, handed out without a
    // reference, and lives as long as the machine.
    return m_bSansInfoProjet || nGenre != 0 ? nullptr : &m_infoProjet;
}

void* CHostVM::pGetObjetComposante(int nModule) {
    _Journal(350, "pGetObjetComposante", std::to_string(nModule));
    const auto it = m_objetsComposante.find(nModule);
    // An object registered on a context hides the root's one of the same module. When the root is
    // asked, its own call writes a second journal line.
    if (it == m_objetsComposante.end()) return m_pParentContexte ? _Racine().pGetObjetComposante(nModule) : nullptr;
    return it->second;
}

int CHostVM::nGetMode(int nQuestion) {
    _Journal(351, "nGetMode", std::to_string(nQuestion));
    const auto it = m_modes.find(nQuestion);
    return it == m_modes.end() ? 0 : it->second;
}

int CHostVM::nChangeAlphabet(int nCharset) {
    _Journal(352, "nChangeAlphabet", std::to_string(nCharset));
    // Requests are kept in order; the answer is the one the test set, whatever the alphabet asked
    // for.
    m_alphabetsDemandes.push_back(nCharset);
    return m_nReponseAlphabet;
}

IComposantVM* CHostVM::piGetComposant() {
    _Journal(353, "piGetComposant");
    // A context without a component of its own answers with the root's.
    return m_piComposant ? m_piComposant : _Racine().m_piComposant;
}

IComposantVM* CHostVM::piGetComposantDeNom(const wchar_t* pszNom) {
    _Journal(354, "piGetComposantDeNom");
    // A null name is looked up as an empty one.
    const auto it = m_composants.find(pszNom ? pszNom : L"");
    return it == m_composants.end() ? nullptr : it->second;
}

CXError* CHostVM::pclChargeBibliothequeRessource(const wchar_t* pszNom, wchar_t* pszSortie,
                                                 const STRessourceBibliothequeVM* pstRessource) {
    const std::wstring sType = pstRessource && pstRessource->pszType ? pstRessource->pszType : L"";
    const int nRessource = pstRessource ? pstRessource->nRessource : 0;
    _Journal(355, "pclChargeBibliothequeRessource", std::string(sType.begin(), sType.end()) + "," + std::to_string(nRessource));
    // The output text is emptied on success too, as no path is given. The buffer needs room for at
    // least one character.
    if (pszSortie) pszSortie[0] = 0;
    std::lock_guard<std::mutex> verrou(m_mutex);
    // Null means that the library is present; the caller gets an error object only for an absent
    // one.
    if (m_bibliotheques.count({sType, nRessource})) return nullptr;
    // Made at the first failure and reused: the next failure overwrites the error that an earlier
    // pointer leads to.
    if (!m_pclErreurBibliotheque) m_pclErreurBibliotheque = std::make_unique<CXErrorModule>();
    RemplitErreurVM(m_pclErreurBibliotheque.get(), VMERR_BIBLIOTHEQUE_ABSENTE, nRessource, 0);
    return m_pclErreurBibliotheque.get();
}

IInfoLangue* CHostVM::piGetInfoLangue(int n1, int n2) {
    _Journal(356, "piGetInfoLangue", std::to_string(n1) + "," + std::to_string(n2));
    // As for the component, a context falls back on the root.
    return m_piInfoLangue ? m_piInfoLangue : _Racine().m_piInfoLangue;
}

namespace {
std::wstring sNomRequete(const wchar_t* psz) {
    std::wstring s = psz ? psz : L"";
    // Names are registered and looked up in capitals, so "clients" finds a query registered as
    // "Clients". Letters outside ASCII follow the C locale in force.
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
}
}  // namespace

void CHostVM::EnregistreRequete(const std::wstring& sNom, const std::wstring& sNomEffectif) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Registering a name again destroys its earlier description, and with it the pointer and texts
    // handed out for it. The description keeps the name as the test wrote it.
    m_requetes[sNomRequete(sNom.c_str())] = std::make_unique<CHostRequete>(sNom, sNomEffectif);
}

IDescriptionRequeteKL* CHostVM::piGetDescriptionRequete(const wchar_t* pszNom) {
    std::string sNom;
    // The journal's copy of the name is ASCII: each other character becomes '?'. The lookup below
    // uses the full name.
    for (const wchar_t* p = pszNom ? pszNom : L""; *p; ++p) sNom += static_cast<char>(*p < 0x80 ? *p : '?');
    _Journal(358, "piGetDescriptionRequete", sNom);
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_requetes.find(sNomRequete(pszNom));
    return it == m_requetes.end() ? nullptr : it->second.get();
}

void CHostVM::SetContexteBase(INQContextExtended* piContexte) {
    _Journal(359, "SetContexteBase", sPointeur(piContexte));
    std::lock_guard<std::mutex> lock(m_mutex);
    // Borrowed: piGetContexteBase returns this pointer as it is, so the context must outlive its
    // use here.
    m_piContexteBase = piContexte;
}

int CHostVM::nAfficheErreurExecution(CXError* pclErreur, int nZero) {
    _Journal(357, "nAfficheErreurExecution", sPointeur(pclErreur) + "," + std::to_string(nZero));
    std::lock_guard<std::mutex> verrou(m_mutex);
    // Only the user code is kept, 0 for a null error, so the list counts the displays as well as
    // naming them.
    m_erreursAffichees.push_back(pclErreur ? pclErreur->nGetUserErrorCode() : 0);
    return 0;
}

void CHostVM::EnregistreBibliothequeRessource(const std::wstring& sType, int nRessource, bool bPresente) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    // The set holds what is present; a resource never registered counts as absent.
    if (bPresente) m_bibliotheques.insert({sType, nRessource});
    else m_bibliotheques.erase({sType, nRessource});
}

void CHostVM::SetOnTimer(std::function<void(void*)> pfn) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    m_pfnTimer = std::move(pfn);
}

void CHostVM::SetActionGenerique(std::function<unsigned long(unsigned int, unsigned long)> pfn) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    m_pfnActionGenerique = std::move(pfn);
}

void CHostVM::EnregistreCodeIdentite(uint64_t nIdentite, int nEvenement, PFNHostCodeEvenement pfn,
                                     uint32_t nActionPredefinie) {
    CCodeEvenement c;
    // Shared, because bExecuteCode takes a reference before it runs the function.
    c.pfn = std::make_shared<PFNHostCodeEvenement>(std::move(pfn));
    // Zero means no predefined action, and pGetCode then reports a size of 0.
    if (nActionPredefinie != 0) {
        c.sCode.resize(4);
        // Lowest byte first, whatever the platform: 0x01020304 is stored as 04 03 02 01.
        for (int i = 0; i < 4; ++i) c.sCode[i] = static_cast<char>((nActionPredefinie >> (8 * i)) & 0xFF);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_codes[{nIdentite, nEvenement & 0xFFFF}] = std::move(c);
}

bool CHostVM::EnregistreCode(const std::wstring& sNomComplet, int nEvenement, PFNHostCodeEvenement pfn,
                             uint32_t nActionPredefinie) {
    uint64_t n = 0;
    // The name must lead to an object and the event must be declared for it; otherwise nothing is
    // registered and the test gets false.
    if (!bIdentiteObjet(sNomComplet, n) || !bEvenementDeclare(n, nEvenement)) return false;
    EnregistreCodeIdentite(n, nEvenement, std::move(pfn), nActionPredefinie);
    return true;
}

void CHostVM::EffaceCodes() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A code that is running finishes, since bExecuteCode holds its function.
    m_codes.clear();
}

void CHostVM::EffaceCode(uint64_t nIdentite, int nEvenement) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_codes.erase({nIdentite, nEvenement & 0xFFFF});
}

void CHostVM::Efface() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The references go back first: clearing the maps would drop the pointers without a release.
    // Registered procedures, functions, codes, variables and the journal are not touched.
    for (auto& [n, r] : m_resultats) LibereObjet(r);
    for (auto& [p, r] : m_resultatsContexte) LibereObjet(r);
    m_resultats.clear();
    // The handles are addresses of the entries just cleared, so they must go with them.
    m_multiples.clear();
    m_resultatsContexte.clear();
    m_absents.clear();
}

void CHostVM::EnregistreProcedure(const std::wstring& sNom, PFNHostProcedure pfn, bool bValide) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Registering again keeps the declared parameters.
    CProcedure& proc = m_procedures[sNom];
    proc.pfn = std::move(pfn);
    proc.bValide = bValide;
}

void CHostVM::EnregistreFonction(int nComposante, int nFonction, PFNHostFonction pfn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Registering an empty function has the effect of removing it, since bAppelleFonction treats
    // an empty one as unknown.
    m_fonctions[{nComposante, nFonction}] = std::move(pfn);
}

void CHostVM::SetAffecteVariable(PFNHostAffecteVariable pfn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pfnAffecte = std::move(pfn);
}

void CHostVM::SetCreeVariable(PFNHostCreeVariable pfn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pfnCreeVariable = std::move(pfn);
}

void CHostVM::SetArguments(uint32_t nMotContexte, std::vector<PFNHostArgument> arguments) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The word and the list change under one lock, so bLitArgument cannot match the new word with
    // the old arguments.
    m_nMotContexte = nMotContexte;
    m_arguments = std::move(arguments);
}

void CHostVM::SetRepertoire(int nGenre, const std::wstring& sRepertoire) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::wstring& s = m_repertoires[nGenre];
    s = sRepertoire;
    // Callers can append a file name directly: "/tmp" is kept as "/tmp/". An empty folder stays
    // empty and does not become the root folder.
    if (!s.empty() && s.back() != L'/') s.push_back(L'/');
}

const wchar_t* CHostVM::pszGetRepertoire(int nGenre) {
    _Journal(409, "pszGetRepertoire", std::to_string(nGenre));
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_repertoires.find(nGenre);
    if (it == m_repertoires.end()) {
        // Only genre 6 has a fallback, the process's current folder. It is read at the first
        // request, so a later change of folder does not change the answer.
        if (nGenre != 6) return nullptr;
        // With an error code the call reports a missing current folder through ec instead of
        // throwing through the slot.
        std::error_code ec;
        const std::filesystem::path p = std::filesystem::current_path(ec);
        if (ec) return nullptr;
        std::wstring s = p.wstring();
        if (s.empty() || s.back() != L'/') s.push_back(L'/');
        // Kept for the machine's life: the answer stays valid.
        it = m_repertoires.emplace(nGenre, s).first;
    }
    // A folder registered as empty answers null, and for genre 6 it also shuts off the fallback
    // above. The pointer leads into the map's text, so SetRepertoire for the same genre ends its
    // validity.
    return it->second.empty() ? nullptr : it->second.c_str();
}

}  // namespace kvhost
