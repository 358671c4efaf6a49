/*
 * Reads an XML document forward, node by node, through a libxml2 text reader, and shows each node
 * as a language object. The root object owns the libxml2 reader; cursors move it with __bGotoNext
 * and show its current node through snapshots, which hold a reference on the root. A read may free
 * the previous node, so a snapshot borrows its name and reads plain attributes in place only while
 * it follows the reader, and __LoadAll gives it copies before it is left behind. Flags note which
 * parts were already loaded, so the order is load, copy, then move.
 */
#include "xml/lecteur/XMLLecteurMOSA.h"

#include <cstring>

#include "base/abi/CtxInfo.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/platform/UTF8.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/TexteLarge.h"
#include "xml/document/XMLNameSpaceMosa.h"
#include "xml/lecteur/IXKVLElement.h"
#include "xml/lecteur/LecteurErreurs.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

ITypeDescription* CXMLReaderMOSA::ms_piType = nullptr;

namespace {

constexpr unsigned kMSG_TYPE_BASE = 9578;
constexpr unsigned kMSG_TYPE_AUCUN = 9580;
// Both bits of the call's option word ask for a recursive cursor.
constexpr uint64_t kOPTIONS_RECURSIF = 0x2 | 0x1000000000ull;

// An empty string is left alone: only one that holds a buffer is replaced.
void Vide(CXYString<wchar_t>& s) {
    if (s.pGetData()) s = CXYString<wchar_t>();
}

const char* pszOctets(const xmlChar* psz) { return reinterpret_cast<const char*>(psz); }

// The encoded count includes the final zero, which is cut off: "ab" gives 3 and a string of size
// 2. Null, or an encoding that fails, gives an empty string.
std::string sUTF8(const wchar_t* psz) {
    if (psz == nullptr) return {};
    std::string s(static_cast<size_t>(UTF8_nEncodedLength(psz, -1)), '\0');
    const int n = UTF8_nEncode(psz, -1, s.data(), static_cast<int>(s.size()));
    s.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
    return s;
}

// A copy of a namespace made by hand: xmlNewNs refuses the "xml" prefix.
xmlNsPtr pxmlCopieNs(const xmlNs* pxmlNs) {
    // Allocated with libxml2's own allocator because xmlFreeNs or xmlFreeNode frees it later. The
    // zero fill also leaves next null, which pxmlAjouteNs relies on to find the end of the list.
    auto* p = static_cast<xmlNsPtr>(xmlMalloc(sizeof(xmlNs)));
    if (p == nullptr) return nullptr;
    std::memset(p, 0, sizeof(xmlNs));
    p->type = XML_NAMESPACE_DECL;
    p->href = pxmlNs->href ? xmlStrdup(pxmlNs->href) : nullptr;
    p->prefix = pxmlNs->prefix ? xmlStrdup(pxmlNs->prefix) : nullptr;
    return p;
}

// Appends a copy to the holder's declarations; the holder frees it.
xmlNsPtr pxmlAjouteNs(xmlNodePtr pxmlPorteur, const xmlNs* pxmlNs) {
    xmlNsPtr p = pxmlCopieNs(pxmlNs);
    if (p == nullptr) return nullptr;
    // Walking the address of each link treats an empty list like any other: with no declaration
    // yet, the copy lands in nsDef itself. The declarations keep their order.
    xmlNsPtr* ppFin = &pxmlPorteur->nsDef;
    while (*ppFin) ppFin = &(*ppFin)->next;
    *ppFin = p;
    return p;
}

// A new namespace object with a declaration of its own copied from pxmlNs
// (none for null): it outlives the reader's copies.
CXMLNameSpaceMosa* pclNouveauNamespace(xmlNsPtr pxmlNs) {
    CXMLNameSpaceMosa* pcl = CXMLNameSpaceMosa::s_pclCreeObjet();
    if (pxmlNs) {
        // This object only serves as the source of the copy, and its reference is given back at
        // once; the caller receives pcl alone.
        CXMLNameSpaceMosa* pclSource = CXMLNameSpaceMosa::s_piGetInterface(pxmlNs);
        pcl->CopieObjet(pclSource);
        pclSource->vRelease();
    }
    return pcl;
}

// A holder element of our own with copies of the source element's
// attributes (each with a copy of its namespace, kept as the holder's
// declarations) and, with bDeclarations, of its declarations. Null when a
// copy fails.
xmlNodePtr pxmlCopiePorteur(xmlNodePtr pxmlSource, bool bDeclarations) {
    // The holder is never part of a document, so freeing it with xmlFreeNode frees the copied
    // attributes and declarations with it, including the partial copies of a failed attempt.
    xmlNodePtr pxmlPorteur = xmlNewNode(nullptr, BAD_CAST(bDeclarations ? "d" : "a"));
    if (pxmlPorteur == nullptr) return nullptr;
    // With bDeclarations the holder receives the declarations alone and is returned before the
    // attributes are looked at: the two kinds are loaded separately, each under its own flag.
    if (bDeclarations) {
        for (xmlNsPtr p = pxmlSource->nsDef; p; p = p->next)
            if (!pxmlAjouteNs(pxmlPorteur, p)) {
                xmlFreeNode(pxmlPorteur);
                return nullptr;
            }
        return pxmlPorteur;
    }
    for (xmlAttrPtr pA = pxmlSource->properties; pA; pA = pA->next) {
        xmlNsPtr pxmlNs = nullptr;
        if (pA->ns) {
            // One copy serves all attributes of the same namespace: p:x and p:y share the
            // declaration made for p:x, as both its address and its prefix are equal.
            for (xmlNsPtr p = pxmlPorteur->nsDef; p && !pxmlNs; p = p->next)
                if (xmlStrEqual(p->href, pA->ns->href) && xmlStrEqual(p->prefix, pA->ns->prefix)) pxmlNs = p;
            if (!pxmlNs) pxmlNs = pxmlAjouteNs(pxmlPorteur, pA->ns);
        }
        xmlChar* pszValeur = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(pA));
        // If the namespace could not be copied, the whole copy fails rather than giving an
        // attribute stripped of its namespace.
        xmlAttrPtr pCopie = (pA->ns && !pxmlNs) ? nullptr : xmlNewNsProp(pxmlPorteur, pxmlNs, pA->name, pszValeur);
        // xmlNodeGetContent allocates the text and xmlNewNsProp makes its own copy, so this one is
        // freed on each pass, before the failure test.
        xmlFree(pszValeur);
        if (pCopie == nullptr) {
            xmlFreeNode(pxmlPorteur);
            return nullptr;
        }
    }
    return pxmlPorteur;
}

// The namespace class is told while the structure is still valid; in the other order it would
// receive a freed address.
void LibereNs(xmlNsPtr p) {
    if (p == nullptr) return;
    CXMLNameSpaceMosa::s_OnStructureLiberee(p);
    xmlFreeNs(p);
}

// Read callback in libxml2's convention: a byte count, 0 at the end, -1 on error. A read that
// fails after delivering some bytes still answers their count: 100 bytes obtained out of 4000 give
// 100, and -1 is kept for a failure with none.
int LitFlux(void* pContexte, char* pCible, int nTaille) {
    uint32_t nLu = 0;
    if (nTaille <= 0) return 0;
    if (!static_cast<IXStream*>(pContexte)->bRead(pCible, static_cast<uint32_t>(nTaille), &nLu)) return nLu ? static_cast<int>(nLu) : -1;
    return static_cast<int>(nLu);
}

// Gives back the reference that __s_pclGetStream took for its caller, so the stream lives until
// libxml2 closes its input.
int FermeFlux(void* pContexte) {
    static_cast<IXStream*>(pContexte)->dwRelease();
    return 0;
}

// Each error replaces the one before, so the last one is kept. The texts are copied because the
// structure belongs to libxml2, which reuses it; int2 is where it puts the column.
void GardeErreur(void* pContexte, xmlErrorPtr pxmlErreur) {
    auto* pcl = static_cast<CLecteurLibXML*>(pContexte);
    if (pxmlErreur == nullptr) return;
    pcl->m_sErreur = pxmlErreur->message ? pxmlErreur->message : "";
    pcl->m_sFichier = pxmlErreur->file ? pxmlErreur->file : "";
    pcl->m_nLigne = pxmlErreur->line;
    pcl->m_nColonne = pxmlErreur->int2;
}

// libxml2 gives no end tag for <a/>, hence a type of its own, while <a></a> gives an element
// followed by its end. Whitespace reported as significant counts as text; node types without a
// case here, such as plain whitespace, become eTYPE_AUTRE.
int32_t eTypeDepuisLibXML(xmlTextReaderPtr r) {
    switch (xmlTextReaderNodeType(r)) {
    case XML_READER_TYPE_ELEMENT: return xmlTextReaderIsEmptyElement(r) == 1 ? CXMLReaderMOSA::eTYPE_ELEMENT_VIDE : CXMLReaderMOSA::eTYPE_ELEMENT;
    case XML_READER_TYPE_END_ELEMENT: return CXMLReaderMOSA::eTYPE_FIN_ELEMENT;
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: return CXMLReaderMOSA::eTYPE_TEXTE;
    case XML_READER_TYPE_CDATA: return CXMLReaderMOSA::eTYPE_CDATA;
    case XML_READER_TYPE_COMMENT: return CXMLReaderMOSA::eTYPE_COMMENTAIRE;
    case XML_READER_TYPE_PROCESSING_INSTRUCTION: return CXMLReaderMOSA::eTYPE_PI;
    case XML_READER_TYPE_DOCUMENT_TYPE: return CXMLReaderMOSA::eTYPE_DOCTYPE;
    case XML_READER_TYPE_ENTITY_REFERENCE: return CXMLReaderMOSA::eTYPE_REFERENCE_ENTITE;
    case XML_READER_TYPE_ENTITY: return CXMLReaderMOSA::eTYPE_ENTITE;
    case XML_READER_TYPE_DOCUMENT: return CXMLReaderMOSA::eTYPE_DOCUMENT;
    case XML_READER_TYPE_NONE: return CXMLReaderMOSA::eTYPE_AUCUN;
    default: return CXMLReaderMOSA::eTYPE_AUTRE;
    }
}

bool bEstElement(int32_t eType) {
    return eType == CXMLReaderMOSA::eTYPE_ELEMENT || eType == CXMLReaderMOSA::eTYPE_ELEMENT_VIDE;
}

}  // namespace

// ---- The libxml2 reader ----

CLecteurLibXML::CLecteurLibXML(xmlTextReaderPtr pxmlLecteur) : m_pxmlLecteur(pxmlLecteur) {
    // libxml2 keeps this object's address as the handler's context, so the object must stay in
    // place for as long as the reader exists.
    xmlTextReaderSetStructuredErrorHandler(m_pxmlLecteur, GardeErreur, this);
}

// Drops the table's reference on each attribute object, whether handed out or free, then frees the
// libxml2 reader, which closes the stream through FermeFlux.
CLecteurLibXML::~CLecteurLibXML() {
    // Before the nodes go: an object freed here lets go of its attribute.
    for (CXMLAttributMosa* pcl : m_tabAttributsDonnes) pcl->vRelease();
    for (CXMLAttributMosa* pcl : m_tabAttributsLibres) pcl->vRelease();
    xmlFreeTextReader(m_pxmlLecteur);
}

// Finds the wide form of a libxml2 name in a small table, decoding it only the first time. The
// reference returned points into a table slot and holds until that slot is given to another name.
// With bNoeud the slot is remembered as the current node's, so that later lookups do not replace
// it.
const CXYString<wchar_t>& CLecteurLibXML::rsNom(const xmlChar* pszNom, bool bNoeud) {
    static const CXYString<wchar_t> s_sVide;
    if (pszNom == nullptr || *pszNom == 0) return s_sVide;
    // libxml2's names sit side by side in its dictionary: the address is
    // mixed before it picks a slot, and a few slots after it are tried.
    const size_t nSlot = static_cast<size_t>((reinterpret_cast<uintptr_t>(pszNom) * 0x9E3779B97F4A7C15ull) >> 58);
    const char* psz = pszOctets(pszNom);
    STNom* pstLibre = nullptr;
    for (size_t i = 0; i < kESSAIS; ++i) {
        // The shift by 58 leaves 6 bits, a start from 0 to 63. The mask wraps the slots tried,
        // which needs kNB_NOMS to be a power of two: with 64 slots, a start of 63 goes on to 0,
        // then 1.
        STNom& st = m_tabNoms[(nSlot + i) & (kNB_NOMS - 1)];
        // Outside the dictionary an address can be reused for another text, so the bytes are
        // compared as well.
        if (st.pszSource == pszNom && (st.bDictionnaire || st.sOctets == psz)) {
            if (bNoeud) m_pstNomNoeud = &st;
            return st.s;
        }
        if (pstLibre == nullptr && st.pszSource == nullptr) pstLibre = &st;
    }
    if (pstLibre == nullptr) {
        // With every slot tried in use, m_nRemplace picks the victim in rotation. The slot of the
        // current node's name is passed over, because the root keeps a pointer to its string in
        // m_psNomLecteur.
        pstLibre = &m_tabNoms[(nSlot + m_nRemplace++ % kESSAIS) & (kNB_NOMS - 1)];
        if (pstLibre == m_pstNomNoeud) pstLibre = &m_tabNoms[(nSlot + m_nRemplace++ % kESSAIS) & (kNB_NOMS - 1)];
    }
    STNom& st = *pstLibre;
    if (bNoeud) m_pstNomNoeud = &st;
    st.pszSource = pszNom;
    st.sOctets = psz;
    // A name of the reader's dictionary stays at its address, for that name
    // alone, as long as the reader: the address is then enough.
    st.bDictionnaire = xmlTextReaderConstString(m_pxmlLecteur, pszNom) == pszNom;
    LargeDepuisUTF8(st.s, psz);
    return st.s;
}

CXMLAttributMosa* CLecteurLibXML::pclObjetAttribut(xmlAttrPtr pxmlAttribut) {
    // An attribute that already has an object answers that same one, so two requests in one step
    // do not create two objects for it.
    if (pxmlAttribut->_private) return CXMLAttributMosa::s_piGetInterface(nullptr, pxmlAttribut);
    const CXYString<wchar_t>& sNom = rsNom(pxmlAttribut->name);
    CXMLAttributMosa* pcl;
    if (m_tabAttributsLibres.empty()) {
        pcl = CXMLAttributMosa::s_pclCreeObjet();
    } else {
        // The free object that had the same name, when one of the last few
        // had (elements repeat their attributes): its name is kept as it is.
        size_t i = m_tabAttributsLibres.size() - 1;
        // The name match is only a shortcut: when none is found, the object reached last is used
        // and SetNomLarge gives it the right name. With a single free object, i is 0 and it is
        // taken without a test.
        for (size_t n = 0; n < kESSAIS_ATTRIBUTS && i > 0; ++n, --i)
            if (m_tabAttributsLibres[i]->bNomLarge(sNom)) break;
        pcl = m_tabAttributsLibres[i];
        // The last free object fills the hole, which avoids shifting the table; its order does not
        // matter.
        m_tabAttributsLibres[i] = m_tabAttributsLibres.back();
        m_tabAttributsLibres.pop_back();
    }
    m_tabAttributsDonnes.push_back(pcl);
    pcl->SetStructureXML(pxmlAttribut, nullptr);
    pcl->SetNomLarge(sNom);
    // The table keeps one reference for recycling and the caller receives this second one.
    pcl->vAddRef();
    return pcl;
}

// Has to run after _QuitteAttributsSuivis, which detaches the objects from their attributes: one
// still attached would not be recycled. A count of 1 is the table's own reference. An object that
// the application still holds merely loses that reference and lives on outside the table.
void CLecteurLibXML::RecycleAttributs() {
    for (CXMLAttributMosa* pcl : m_tabAttributsDonnes) {
        // Free again: let go of its attribute, held by no one else, with no
        // language companion.
        if (pcl->pstGetAttribut() == nullptr && pcl->nGetRefCount() == 1 &&
            pcl->CObjetComposanteBase::vpiGetKLObjetComposante() == nullptr)
            m_tabAttributsLibres.push_back(pcl);
        else
            pcl->vRelease();
    }
    m_tabAttributsDonnes.clear();
}

// ---- Life ----

CXMLReaderMOSA::CXMLReaderMOSA() : CObjetComposante(1) {}

CXMLReaderMOSA::~CXMLReaderMOSA() { _LibereTout(); }

// The in-place attributes are left first, so that the objects handed out on them are detached. The
// pointers are cleared as they are freed, which makes a second call harmless.
void CXMLReaderMOSA::_LibereCopies() {
    _QuitteAttributsSuivis(false);
    if (m_pxmlAttributs) xmlFreeNode(m_pxmlAttributs);
    m_pxmlAttributs = nullptr;
    if (m_pxmlDeclarations) xmlFreeNode(m_pxmlDeclarations);
    m_pxmlDeclarations = nullptr;
    LibereNs(m_pxmlNamespace);
    m_pxmlNamespace = nullptr;
}

void CXMLReaderMOSA::_LibereTout() {
    // Comes before the root is released and the reader deleted: leaving in-place attributes needs
    // the root's move counter and the nodes themselves.
    _LibereCopies();
    m_sNom = L"";
    m_psNomLecteur = nullptr;
    m_sValeur = L"";
    m_sReserve = L"";
    m_eType = eTYPE_AUCUN;
    m_nProfondeur = 0;
    m_nFlags = 0;
    if (m_pclRacine) {
        // The root's pointer to its current snapshot is not counted, so it must be cleared before
        // this object goes. The release that follows may destroy the root.
        if (m_pclRacine->m_pclSnapshotCourant == this) m_pclRacine->m_pclSnapshotCourant = nullptr;
        m_pclRacine->vRelease();
        m_pclRacine = nullptr;
    }
    if (m_pclSnapshotCourant) {
        m_pclSnapshotCourant->_PrendNom();
        m_pclSnapshotCourant = nullptr;
    }
    delete m_pclLecteur;
    m_pclLecteur = nullptr;
}

void CXMLReaderMOSA::RAZObjet() { _LibereTout(); }

CXYString<wchar_t> CXMLReaderMOSA::_csTypeToString(int nType) {
    // Types 3 to 13 map to messages 9581 to 9591: type 3 gives 9578 + 3 = 9581. Any other type
    // gives 9580.
    const unsigned nMessage = nType >= 3 && nType <= 13 ? kMSG_TYPE_BASE + static_cast<unsigned>(nType) : kMSG_TYPE_AUCUN;
    CXYString<wchar_t> s;
    DLLRES_bLoadString(&gstMyModuleInfo4, nMessage, &s, 0);
    return s;
}

// ---- Opening ----

CXMLReaderMOSA* CXMLReaderMOSA::s_pclOpen(IVM* piVM, const wchar_t* pszChemin, CXError* pclErreur) {
    auto* pcl = new CXMLReaderMOSA();
    // The result is not tested: the object is returned whether or not the opening succeeded, and a
    // failure shows in pclErreur.
    pcl->__bOpen(piVM, pszChemin ? pszChemin : L"", pclErreur);
    return pcl;
}

// Asks the virtual machine for the path first, then tries the disk. The stream returned is open
// and carries one reference for the caller; a null result always comes with *pbEchec set to true.
IXStream* CXMLReaderMOSA::__s_pclGetStream(IVM* piVM, const wchar_t* pszChemin, CXError* pclErreur, bool* pbEchec) {
    *pbEchec = false;
    if (piVM) {
        IXKVLElement* piElement = nullptr;
        STRequeteElementVM stRequete{};
        stRequete.nTaille = sizeof stRequete;
        stRequete.pszChemin = pszChemin;
        stRequete.ppiElement = &piElement;
        stRequete.nUn84 = 1;
        stRequete.nUn88 = 1;
        std::strcpy(stRequete.szModule, "KVXML");
        const int nReponse = piVM->nRequeteElement(&stRequete, pclErreur);
        // Answer 2 ends the search, with the error left as the virtual machine set it. After any
        // other answer the error is reset, because a path that is no library element may still be
        // a file on disk.
        if (nReponse == 2) {
            *pbEchec = true;
            return nullptr;
        }
        if (pclErreur) pclErreur->RAZ();
        if (nReponse == 0 && piElement) {
            auto* pclFlux = new CIXKVLElement(piElement);
            piElement->dwRelease();  // the stream holds its own reference
            // This reference is the one passed to the caller, or the one given back when the
            // opening fails.
            pclFlux->AddRef();
            if (!pclFlux->bOpen(pszChemin, IXStream::eACCESS_READ, IXStream::eSHARE_READLOCK, IXStream::eCREATE_OPEN,
                                IXStream::eFLAG_NONE, nullptr)) {
                // The error belongs to the stream, so it is copied out before the release that may
                // destroy it.
                if (pclErreur) pclErreur->Copy(pclFlux->pclGetXError());
                pclFlux->dwRelease();
                *pbEchec = true;
                return nullptr;
            }
            return pclFlux;
        }
    }
    auto* pclFichier = new CDiskFile();
    pclFichier->AddRef();
    if (!pclFichier->bOpen(pszChemin, IXStream::eACCESS_READ, IXStream::eSHARE_READLOCK, IXStream::eCREATE_OPEN,
                           IXStream::eFLAG_NONE, nullptr)) {
        // Unlike a failure on a library element, one on a disk file is lowered to a non-fatal
        // level after the copy, which would otherwise overwrite the level.
        if (pclErreur) {
            pclErreur->Copy(pclFichier->pclGetXError());
            pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
        }
        pclFichier->dwRelease();
        *pbEchec = true;
        return nullptr;
    }
    return pclFichier;
}

bool CXMLReaderMOSA::__bOpen(IVM* piVM, const wchar_t* pszChemin, CXError* pclErreur) {
    // Opening again starts from a closed object, and a failure below leaves it closed.
    _LibereTout();
    bool bEchec = false;
    IXStream* piFlux = __s_pclGetStream(piVM, pszChemin, pclErreur, &bEchec);
    if (piFlux == nullptr) return false;
    // The path only names the document for libxml2, which expects UTF-8; the content comes through
    // LitFlux.
    const std::string sChemin = sUTF8(pszChemin);
    // Local entities are substituted; no address is ever fetched while
    // parsing. libxml2 owns the stream from here (closed on failure too).
    xmlTextReaderPtr pxmlLecteur = xmlReaderForIO(LitFlux, FermeFlux, piFlux, sChemin.c_str(), nullptr,
                                                  XML_PARSE_NOENT | XML_PARSE_NONET);
    if (pxmlLecteur == nullptr) {
        if (pclErreur) {
            pclErreur->RAZ();
            pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
            pclErreur->AddUserMessage(L"Not enough memory to read the XML file.");
        }
        return false;
    }
    m_pclLecteur = new CLecteurLibXML(pxmlLecteur);
    // No node is read yet. eTYPE_AUCUN marks the place before the first one, where GetCurseur
    // accepts a cursor and gives it level 0.
    m_eType = eTYPE_AUCUN;
    return true;
}

// ---- Reading ----

xmlTextReaderPtr CXMLReaderMOSA::_pxmlSuivi() {
    // Null means that there is no current node to read from, because this object is detached or
    // the root is closed. The loaders then return and leave what is already held untouched.
    if (bEstDetache()) return nullptr;
    CLecteurLibXML* pcl = pclGetRacine()->m_pclLecteur;
    return pcl ? pcl->pxmlGet() : nullptr;
}

// Moves the one reader shared by the root and its snapshots, whichever of them is asked.
// pclRecharge is the snapshot of the cursor that moves, or null. The root is reloaded here; the
// snapshots are reloaded later, by their cursor.
bool CXMLReaderMOSA::__bGotoNext(const CXMLReaderMOSA* pclRecharge) {
    CXMLReaderMOSA* pclRacine = pclGetRacine();
    if (!pclRacine->m_pclLecteur) return false;
    // The read may free the current element: the attribute objects handed
    // out on it let go first, as they would of a copy at the next step.
    if (CXMLReaderMOSA* pclCourant = pclRacine->m_pclSnapshotCourant) {
        pclCourant->_QuitteAttributsSuivis(false);
        // The name the current snapshot borrows goes with the node, unless
        // only the cursor that moves holds it, which reloads it first.
        if (pclCourant != pclRecharge || pclCourant->nGetRefCount() != 1) pclCourant->_PrendNom();
    }
    pclRacine->m_pclLecteur->RecycleAttributs();
    // Counted before the read, so that even a read that fails invalidates the attributes read in
    // place. m_nNbLectures counts successful reads only, and cursors compare it to learn whether
    // another one moved the reader.
    pclRacine->m_pclLecteur->m_nDeplacements++;
    // libxml2 answers 1 for a node, 0 at the end and -1 on error. The last two both stop the walk;
    // an error's details stay in the reader through GardeErreur.
    if (xmlTextReaderRead(pclRacine->m_pclLecteur->pxmlGet()) != 1) return false;
    pclRacine->m_pclLecteur->m_nNbLectures++;
    pclRacine->__LoadBase();
    return true;
}

void CXMLReaderMOSA::__LoadBase() {
    _LibereCopies();
    // Everything but the detached mark is dropped, so that each part is loaded afresh for the new
    // node when it is asked for.
    m_nFlags &= eFLAG_DETACHE;
    m_eType = eTYPE_AUCUN;
    m_nProfondeur = 0;
    xmlTextReaderPtr r = _pxmlSuivi();
    if (r == nullptr) {
        Vide(m_sNom);
        m_psNomLecteur = nullptr;
        _VideValeur();
        return;
    }
    // A snapshot that follows its root shows the node the root loaded on
    // its last read: it shares the root's texts instead of decoding them again.
    if (m_pclRacine) {
        m_eType = m_pclRacine->m_eType;
        m_nProfondeur = m_pclRacine->m_nProfondeur;
        // The name is borrowed from the root while this snapshot is its
        // current one (_PrendNom ends the loan).
        Vide(m_sNom);
        m_nFlags |= eFLAG_NOM_EMPRUNTE;
        if ((m_pclRacine->m_nFlags & eFLAG_VALEUR) && m_pclRacine->m_sValeur.pGetData()) {
            // Nothing is done when both strings already share one buffer. Otherwise _VideValeur
            // runs first, so that a buffer held here alone can be kept in reserve before the
            // assignment.
            if (m_sValeur.pGetData() != m_pclRacine->m_sValeur.pGetData()) {
                _VideValeur();
                m_sValeur = m_pclRacine->m_sValeur;
            }
            m_nFlags |= eFLAG_VALEUR;
        } else {
            _VideValeur();
            // A root value that was loaded but is empty counts as loaded here too. For a text the
            // root's flag is still unset, so this snapshot will read the value itself when asked.
            m_nFlags |= m_pclRacine->m_nFlags & eFLAG_VALEUR;
        }
        return;
    }
    m_eType = eTypeDepuisLibXML(r);
    m_nProfondeur = xmlTextReaderDepth(r);
    const bool bTexte = m_eType == eTYPE_TEXTE || m_eType == eTYPE_CDATA;
    // The root refers to the name in the reader's table rather than counting
    // one more holder of it.
    Vide(m_sNom);
    // For these nodes libxml2 answers a fixed label such as "#text" or "#comment" as the local
    // name; they are shown without a name instead.
    if (!bTexte && m_eType != eTYPE_COMMENTAIRE && m_eType != eTYPE_DOCUMENT)
        m_psNomLecteur = &m_pclLecteur->rsNom(xmlTextReaderConstLocalName(r), true);
    else
        m_psNomLecteur = nullptr;
    // Texts can be long: their value is read when it is asked for.
    if (!bTexte) {
        _ChargeValeur(xmlTextReaderConstValue(r));
        m_nFlags |= eFLAG_VALEUR;
    } else {
        _VideValeur();
    }
}

// The buffer is set aside for the next value only if no other string shares it and the reserve is
// empty; a shared one is simply let go, since its other holders still read it.
void CXMLReaderMOSA::_VideValeur() {
    if (!m_sValeur.pGetData()) return;
    if (!m_sReserve.pGetData() && m_sValeur.nGetRefCount() == 1)
        m_sReserve = std::move(m_sValeur);
    else
        m_sValeur = CXYString<wchar_t>();
}

void CXMLReaderMOSA::_ChargeValeur(const xmlChar* pszValeur) {
    if (pszValeur == nullptr || *pszValeur == 0) {
        _VideValeur();
        return;
    }
    // Brings the reserve back when the current buffer is missing or shared, so that the decoding
    // reuses an allocation and writes where no other holder looks.
    if (m_sReserve.pGetData() && (!m_sValeur.pGetData() || m_sValeur.nGetRefCount() != 1)) m_sValeur = std::move(m_sReserve);
    LargeDepuisUTF8(m_sValeur, pszOctets(pszValeur));
}

// Reads from the reader's current node, so it has to run before the reader moves. On a detached
// object the flag stays unset and the value stays as it was.
void CXMLReaderMOSA::__LoadValue() {
    if (m_nFlags & eFLAG_VALEUR) return;
    xmlTextReaderPtr r = _pxmlSuivi();
    if (r == nullptr) return;
    _ChargeValeur(xmlTextReaderConstValue(r));
    m_nFlags |= eFLAG_VALEUR;
}

void CXMLReaderMOSA::__LoadAttribut() {
    if (m_nFlags & eFLAG_ATTRIBUTS) return;
    xmlTextReaderPtr r = _pxmlSuivi();
    if (r == nullptr) return;
    // Set before the tests below, so that a node without attributes, or a copy that failed, is not
    // tried again at every request.
    m_nFlags |= eFLAG_ATTRIBUTS;
    xmlNodePtr pxmlNoeud = xmlTextReaderCurrentNode(r);
    // The type test is needed besides the node's: on </a> libxml2's current node is still the
    // element a, whose attributes would otherwise show on the end tag.
    if (!bEstElement(m_eType) || pxmlNoeud == nullptr || pxmlNoeud->type != XML_ELEMENT_NODE) return;
    // A snapshot reads plain attributes in place while it follows the reader
    // (copied if it is kept beyond its step); a namespace would make the
    // attribute objects depend on declarations of the reader's tree.
    bool bEnPlace = m_pclRacine != nullptr;
    // A single attribute with a namespace makes all of them copied: <a x="1"/> is read in place by
    // a snapshot, <a x="1" p:y="2"/> is not. The root itself always copies.
    for (xmlAttrPtr pA = pxmlNoeud->properties; pA && bEnPlace; pA = pA->next) bEnPlace = pA->ns == nullptr;
    if (bEnPlace) {
        m_pxmlAttributsSuivis = pxmlNoeud;
        m_nDeplacementSuivi = pclGetRacine()->m_pclLecteur->m_nDeplacements;
        return;
    }
    // A failed copy gives none.
    m_pxmlAttributs = pxmlCopiePorteur(pxmlNoeud, false);
}

xmlNodePtr CXMLReaderMOSA::_pxmlPorteurAttributs() {
    if (m_pxmlAttributs) return m_pxmlAttributs;
    if (m_pxmlAttributsSuivis == nullptr) return nullptr;
    const CLecteurLibXML* pcl = pclGetRacine()->m_pclLecteur;
    // The move count tells whether the node may be gone: attributes noted at move 5 are dropped at
    // move 6 without the old pointer being followed. A copy, tested first, does not depend on it.
    if (pcl == nullptr || pcl->m_nDeplacements != m_nDeplacementSuivi) {
        m_pxmlAttributsSuivis = nullptr;
        return nullptr;
    }
    return m_pxmlAttributsSuivis;
}

xmlAttrPtr CXMLReaderMOSA::pxmlGetAttributs() {
    xmlNodePtr p = _pxmlPorteurAttributs();
    return p ? p->properties : nullptr;
}

CXMLAttributMosa* CXMLReaderMOSA::pclObjetAttribut(xmlAttrPtr pxmlAttribut) {
    // The objects of attributes read in place come from the reader, which
    // hands them out again once they are let go of; copies get their own.
    if (m_pxmlAttributs == nullptr && m_pxmlAttributsSuivis && pxmlAttribut->parent == m_pxmlAttributsSuivis)
        if (CLecteurLibXML* pcl = pclGetRacine()->m_pclLecteur) return pcl->pclObjetAttribut(pxmlAttribut);
    return CXMLAttributMosa::s_piGetInterface(nullptr, pxmlAttribut);
}

// Ends the reading in place. Objects already handed out are detached from the reader's attributes
// and, when bCopie is true and the copy succeeds, attached to the matching copies. It must run
// while the node still exists.
void CXMLReaderMOSA::_QuitteAttributsSuivis(bool bCopie) {
    if (m_pxmlAttributs || !_pxmlPorteurAttributs()) {
        m_pxmlAttributsSuivis = nullptr;
        return;
    }
    xmlNodePtr pxmlSuivi = m_pxmlAttributsSuivis;
    m_pxmlAttributsSuivis = nullptr;
    if (bCopie) m_pxmlAttributs = pxmlCopiePorteur(pxmlSuivi, false);
    xmlAttrPtr pCopie = m_pxmlAttributs ? m_pxmlAttributs->properties : nullptr;
    // Both lists are walked in step: the copy keeps the order, so the object of the second
    // attribute goes to the second copy. Without a copy the objects are only detached.
    for (xmlAttrPtr p = pxmlSuivi->properties; p; p = p->next) {
        if (p->_private) {
            auto* pclObjet = static_cast<CXMLAttributMosa*>(p->_private);
            CXMLAttributMosa::s_OnStructureLiberee(p);
            if (pCopie) pclObjet->SetStructureXML(pCopie, nullptr);
        }
        if (pCopie) pCopie = pCopie->next;
    }
}

void CXMLReaderMOSA::__LoadDeclaredNamespace() {
    if (m_nFlags & eFLAG_DECLARATIONS) return;
    xmlTextReaderPtr r = _pxmlSuivi();
    if (r == nullptr) return;
    // As for attributes, the flag records the attempt and not its success. libxml2 keeps
    // declarations apart from attributes: <a xmlns:p="u" x="1"> has one of each.
    m_nFlags |= eFLAG_DECLARATIONS;
    xmlNodePtr pxmlNoeud = xmlTextReaderCurrentNode(r);
    if (!bEstElement(m_eType) || pxmlNoeud == nullptr || pxmlNoeud->type != XML_ELEMENT_NODE) return;
    m_pxmlDeclarations = pxmlCopiePorteur(pxmlNoeud, true);
}

void CXMLReaderMOSA::__LoadNameSpace() {
    if (m_nFlags & eFLAG_NAMESPACE) return;
    xmlTextReaderPtr r = _pxmlSuivi();
    if (r == nullptr) return;
    m_nFlags |= eFLAG_NAMESPACE;
    xmlNodePtr pxmlNoeud = xmlTextReaderCurrentNode(r);
    // Only elements and attributes are asked for ns: documents and DTDs have another memory layout
    // behind the same pointer type. There is no test of m_eType here, so an end tag shows its
    // element's namespace too.
    if (pxmlNoeud && (pxmlNoeud->type == XML_ELEMENT_NODE || pxmlNoeud->type == XML_ATTRIBUTE_NODE) && pxmlNoeud->ns)
        m_pxmlNamespace = pxmlCopieNs(pxmlNoeud->ns);
}

// Turns the borrowed name into a string held by this snapshot. It must run while the root still
// shows the same node; after the next read the root would answer the name of another one.
void CXMLReaderMOSA::_PrendNom() {
    if (!(m_nFlags & eFLAG_NOM_EMPRUNTE)) return;
    m_nFlags &= static_cast<uint8_t>(~eFLAG_NOM_EMPRUNTE);
    if (m_pclRacine) m_sNom = m_pclRacine->_rsNom();
}

// Makes this object independent of the reader's position. The detached flag comes after the loads,
// because _pxmlSuivi answers null once it is set and nothing more could be read. A second call
// changes nothing.
void CXMLReaderMOSA::__LoadAll() {
    _PrendNom();
    __LoadValue();
    __LoadAttribut();
    // __LoadAttribut may have chosen to read in place; this turns that into a copy and moves the
    // objects already handed out onto it.
    _QuitteAttributsSuivis(true);
    __LoadDeclaredNamespace();
    __LoadNameSpace();
    m_nFlags |= eFLAG_DETACHE;
    if (m_pclRacine && m_pclRacine->m_pclSnapshotCourant == this) m_pclRacine->m_pclSnapshotCourant = nullptr;
}

CXMLReaderMOSA* CXMLReaderMOSA::s_pclCreeSnapshot(CXMLReaderMOSA* pclRacine) {
    auto* pcl = new CXMLReaderMOSA();
    // pclRacine must be the root itself, already placed on the node to show: __LoadBase takes
    // type, depth and texts from it. The reference keeps the root, and so the reader, alive as
    // long as the snapshot.
    pcl->m_pclRacine = pclRacine;
    pclRacine->vAddRef();
    pcl->__LoadBase();
    return pcl;
}

// ---- Assignment ----

void CXMLReaderMOSA::CopieObjet(CXMLReaderMOSA* pclSource) {
    // Copying an object onto itself is skipped, because _LibereTout would empty the source.
    if (pclSource == nullptr || pclSource == this) return;
    pclSource->__LoadValue();
    // The source stays alive through the copy (it may be our own root).
    pclSource->vAddRef();
    _LibereTout();
    // The result never follows the reader; it only shows what is copied below, while keeping a
    // reference on the source's root.
    m_nFlags = eFLAG_DETACHE;
    m_pclRacine = pclSource->pclGetRacine();
    m_pclRacine->vAddRef();
    m_eType = pclSource->m_eType;
    m_nProfondeur = pclSource->m_nProfondeur;
    m_sNom = pclSource->_rsNom();
    m_sValeur = pclSource->m_sValeur;
    // What the source had not loaded comes from the reader's current node
    // when the source still follows it.
    pclSource->__LoadAttribut();
    xmlNodePtr pxmlAttributsSource = pclSource->_pxmlPorteurAttributs();
    pclSource->__LoadDeclaredNamespace();
    pclSource->__LoadNameSpace();
    // The flags of the source's attempts are taken over, so a part it found empty counts as loaded
    // here as well.
    m_nFlags |= pclSource->m_nFlags & (eFLAG_VALEUR | eFLAG_ATTRIBUTS | eFLAG_DECLARATIONS | eFLAG_NAMESPACE);
    // Each object owns its holders and frees them itself, hence copies and not shared pointers.
    // The source here may be the reader's own node, valid only until the next read.
    if (pxmlAttributsSource) m_pxmlAttributs = pxmlCopiePorteur(pxmlAttributsSource, false);
    if (pclSource->m_pxmlDeclarations) m_pxmlDeclarations = pxmlCopiePorteur(pclSource->m_pxmlDeclarations, true);
    if (pclSource->m_pxmlNamespace) m_pxmlNamespace = pxmlCopieNs(pclSource->m_pxmlNamespace);
    pclSource->vRelease();
}

void CXMLReaderMOSA::vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) {
    // The cast is unchecked: the source must wrap a CXMLReaderMOSA.
    if (piSource) CopieObjet(static_cast<CXMLReaderMOSA*>(piSource->vpGetObjetC()));
}

// ---- Language members ----

bool CXMLReaderMOSA::_bVerifieOuvert(CXError* pclErreur) {
    if (bEstOuvert()) return true;
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_LECTEUR_FERME);
    return false;
}

int CXMLReaderMOSA::GetDepth(CXError* pclErreur) { return _bVerifieOuvert(pclErreur) ? m_nProfondeur : 0; }
int CXMLReaderMOSA::GetType(CXError* pclErreur) { return _bVerifieOuvert(pclErreur) ? m_eType : eTYPE_AUCUN; }

namespace {
// GetName and GetValue return references, so the answer for a closed reader needs a string that
// outlives the call.
const CXYString<wchar_t> s_sVide;
}

const CXYString<wchar_t>& CXMLReaderMOSA::GetName(CXError* pclErreur) {
    return _bVerifieOuvert(pclErreur) ? _rsNom() : s_sVide;
}

const CXYString<wchar_t>& CXMLReaderMOSA::GetValue(CXError* pclErreur) {
    if (!_bVerifieOuvert(pclErreur)) return s_sVide;
    // This is where the value of a text or CDATA node is decoded, the move having left it aside.
    __LoadValue();
    return m_sValeur;
}

IObjetComposante* CXMLReaderMOSA::GetNamespace(CXError* pclErreur) {
    if (!_bVerifieOuvert(pclErreur)) return nullptr;
    __LoadNameSpace();
    // A node without a namespace gives an empty namespace object, not null; null is kept for a
    // closed reader. Each call creates a new object with its own copy.
    return pclNouveauNamespace(m_pxmlNamespace)->pGetIObjetComposante();
}

IObjetCollectionCle* CXMLReaderMOSA::GetAttribut(CXError* pclErreur) {
    if (!_bVerifieOuvert(pclErreur)) return nullptr;
    __LoadAttribut();
    // The collection is a member of this object and counts through it, so this is the reference
    // handed to the caller. It also raises the snapshot's count, which keeps a cursor from reusing
    // the snapshot for its next node.
    vAddRef();
    return &m_clAttributs;
}

IObjetCollection* CXMLReaderMOSA::GetDeclaredNamespace(CXError* pclErreur) {
    if (!_bVerifieOuvert(pclErreur)) return nullptr;
    __LoadDeclaredNamespace();
    return new CCollectionDeclaredNamespace(this);
}

IObjetCurseurSimple* CXMLReaderMOSA::GetCurseur(CCtxInfo* pclCtx, CXError* pclErreur) {
    // 0x2 alone gives a cursor over one level: the comparison wants both bits. So does a null
    // context.
    const bool bRecursif = pclCtx && (pclCtx->m_nFlags & kOPTIONS_RECURSIF) == kOPTIONS_RECURSIF;
    return GetCurseur(bRecursif, pclErreur);
}

IObjetCurseurSimple* CXMLReaderMOSA::GetCurseur(bool bRecursif, CXError* pclErreur) {
    if (!_bVerifieOuvert(pclErreur)) return nullptr;
    // Only the place before the first node and a start tag with a matching end can be walked; <a/>
    // is refused with the name of its type.
    if (m_eType != eTYPE_AUCUN && m_eType != eTYPE_ELEMENT) {
        if (pclErreur)
            pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_LECTEUR_TYPE, _csTypeToString(m_eType).pszGet());
        return nullptr;
    }
    if (bEstDetache()) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_LECTEUR_DETACHE);
        return nullptr;
    }
    CXMLReaderMOSA* pclRacine = pclGetRacine();
    // The new cursor will move the reader, so the current snapshot takes its copies now. That may
    // be this very object; it is then detached, but still leads to the root.
    if (pclRacine->m_pclSnapshotCourant) pclRacine->m_pclSnapshotCourant->__LoadAll();
    return new CXMLReaderLevelIterator(this, bRecursif);
}

// ---- Iterators ----

CXMLReaderLevelIterator::CXMLReaderLevelIterator(CXMLReaderMOSA* pclLecteur, bool bRecursif)
    : m_pclLecteur(pclLecteur), m_bRecursif(bRecursif) {
    m_pclLecteur->vAddRef();
    m_nNbLectures = m_pclLecteur->nGetNbLectures();
    // The level is the depth of the children: opened on an element at depth 1, the cursor shows
    // depth 2. Before the first node it is 0, the depth of the root element.
    m_nNiveau = m_pclLecteur->nGetType() == CXMLReaderMOSA::eTYPE_AUCUN ? 0 : m_pclLecteur->nGetProfondeur() + 1;
}

CXMLReaderLevelIterator::~CXMLReaderLevelIterator() {
    if (m_pclSnapshot) {
        // A count other than 1 means that the application still holds the snapshot. It is detached
        // here, as this cursor will not be there to do it at the next step.
        if (m_pclSnapshot->nGetRefCount() != 1) m_pclSnapshot->__LoadAll();
        m_pclSnapshot->vRelease();
    }
    m_pclLecteur->vRelease();
}

// Answers 0 when a node is available and 1 at the end; once the end is reached the reader is no
// longer moved.
int CXMLReaderLevelIterator::_eAvance() {
    if (m_bFin) return 1;
    // A snapshot the application kept copies what it shows before the
    // reader moves on.
    if (m_pclSnapshot && m_pclSnapshot->nGetRefCount() != 1) {
        m_pclSnapshot->__LoadAll();
        m_pclSnapshot->vRelease();
        m_pclSnapshot = nullptr;
    }
    m_bChargeEtape = false;
    CXMLReaderMOSA* pclRacine = m_pclLecteur->pclGetRacine();
    if (m_bRecursif) {
        // A recursive cursor applies no level test: every node counts as a step, and it ends when
        // the reader has no more to give.
        if (!m_pclLecteur->__bGotoNext(m_pclSnapshot)) m_bFin = true;
        return m_bFin ? 1 : 0;
    }
    // Reads only if nobody has moved the reader since the last step. A nested cursor that walked
    // the children of <a> stopped on </a>, which is the next node to show here; reading again
    // would skip it.
    if (pclRacine->nGetNbLectures() == m_nNbLectures && !m_pclLecteur->__bGotoNext(m_pclSnapshot)) m_bFin = true;
    // Passes over deeper nodes. In <r><a><x/></a><b/></r>, a cursor opened on r has level 1: it
    // shows <a>, skips <x/> at depth 2, then shows </a> and <b/>. </r>, at depth 0, ends it.
    while (!m_bFin && pclRacine->nGetProfondeur() > m_nNiveau)
        if (!m_pclLecteur->__bGotoNext(m_pclSnapshot)) m_bFin = true;
    m_nNbLectures = pclRacine->nGetNbLectures();
    if (!m_bFin && (pclRacine->nGetProfondeur() < m_nNiveau || pclRacine->nGetType() == CXMLReaderMOSA::eTYPE_AUCUN))
        m_bFin = true;
    return m_bFin ? 1 : 0;
}

// The first and the next node are fetched the same way, because the reader only goes forward:
// asking for the first again does not rewind.
int CXMLReaderLevelIterator::veGetPremier(CCtxInfo*, CXError*) { return _eAvance(); }
int CXMLReaderLevelIterator::veGetSuivant(CCtxInfo*, CXError*) { return _eAvance(); }

// Within one step, repeated calls answer the same snapshot, built at the first call. The caller
// receives a reference to release; at the end the answer is null.
CXMLReaderMOSA* CXMLReaderLevelIterator::pclGetCourant() {
    if (m_bFin) return nullptr;
    CXMLReaderMOSA* pclRacine = m_pclLecteur->pclGetRacine();
    if (!m_bChargeEtape) {
        if (m_pclSnapshot && m_pclSnapshot->nGetRefCount() != 1) {
            m_pclSnapshot->__LoadAll();
            m_pclSnapshot->vRelease();
            m_pclSnapshot = nullptr;
        }
        // A snapshot detached while it was held (a nested cursor was opened
        // on it) no longer follows the reader: a new one shows this step.
        if (m_pclSnapshot && m_pclSnapshot->bEstDetache()) {
            m_pclSnapshot->vRelease();
            m_pclSnapshot = nullptr;
        }
        // The root's current snapshot borrows the root's name: another one
        // takes its own count of it before this one becomes current.
        if (pclRacine->m_pclSnapshotCourant && pclRacine->m_pclSnapshotCourant != m_pclSnapshot)
            pclRacine->m_pclSnapshotCourant->_PrendNom();
        // A snapshot that the application has let go of is reloaded for the new node, which saves
        // creating an object at every step.
        if (m_pclSnapshot)
            m_pclSnapshot->__LoadBase();
        else
            m_pclSnapshot = CXMLReaderMOSA::s_pclCreeSnapshot(pclRacine);
        pclRacine->m_pclSnapshotCourant = m_pclSnapshot;
        m_bChargeEtape = true;
    }
    // The cursor keeps its own reference beside this one, which is why a count of 1 means that the
    // application no longer holds the snapshot.
    m_pclSnapshot->vAddRef();
    return m_pclSnapshot;
}

int CXMLReaderLevelIterator::veGetCourant(IObjetBase** ppiObjet, CCtxInfo*, CXError*) {
    CXMLReaderMOSA* pcl = pclGetCourant();
    if (ppiObjet) *ppiObjet = pcl ? pcl->pGetIObjetBase() : nullptr;
    else if (pcl) pcl->vRelease();
    return pcl ? 0 : 1;
}

// ---- Collections ----

int CCollectionAttribut::vAddRef() { return m_pclLecteur->vAddRef(); }
int CCollectionAttribut::vRelease() { return m_pclLecteur->vRelease(); }

// Positions start at 0; a negative one or one past the end gives null. The list is walked from its
// head at each call.
xmlAttrPtr CCollectionAttribut::_pxmlIeme(int n) const {
    if (n < 0) return nullptr;
    xmlAttrPtr p = m_pclLecteur->pxmlGetAttributs();
    while (p && n-- > 0) p = p->next;
    return p;
}

int CCollectionAttribut::vnGetNbElementCollectionCle(CCtxInfo*, CXError*) {
    int n = 0;
    for (xmlAttrPtr p = m_pclLecteur->pxmlGetAttributs(); p; p = p->next) ++n;
    return n;
}

IObjetBase* CCollectionAttribut::vpiGetElementCollectionCle(int nPosition, CCtxInfo*, CXError*) {
    xmlAttrPtr p = _pxmlIeme(nPosition);
    // A position outside the list gives a new attribute object tied to no attribute, not null.
    CXMLAttributMosa* pcl = p ? m_pclLecteur->pclObjetAttribut(p) : CXMLAttributMosa::s_pclCreeObjet();
    return pcl->pGetIObjetBase();
}

bool CCollectionAttribut::vbRemplitCleElementCollectionCle(int nPosition, CAny& clCle, CCtxInfo*, CXError*) {
    xmlAttrPtr p = _pxmlIeme(nPosition);
    if (p == nullptr) return false;
    clCle.__SetType(16);
    // libxml2 keeps the prefix apart from the name, so the key of p:id is "id".
    clCle.SetValueFromUNICODE(sLargeDepuisUTF8(pszOctets(p->name)).pszGet());
    return true;
}

IObjetBase* CCollectionAttribut::vpiGetElementCollectionCle(const CAny& clCle, CCtxInfo* pclCtx, CXError* pclErreur) {
    const int nType = clCle.wGetType() & 0xFF;
    // Keys of these types are positions counted from 1: key 1 gives the element at index 0. Other
    // keys are turned into text and compared with the names.
    if ((nType >= 2 && nType <= 9) || nType == 14) {
        int64_t n = 0;
        uint64_t u = 0;
        // A nonzero result means that the value does not convert; the key is then read as an
        // unsigned bit field instead.
        if (clCle.nGetINT_64(&n) != 0 && clCle.nGetBitField_64(u) == 0) n = static_cast<int64_t>(u);
        // The range is tested before the conversion to int, which could otherwise turn a large key
        // into a valid position. 0 and negative keys give an unattached object.
        if (n >= 1 && n <= 0x7FFFFFFF) return vpiGetElementCollectionCle(static_cast<int>(n - 1), pclCtx, pclErreur);
        return CXMLAttributMosa::s_pclCreeObjet()->pGetIObjetBase();
    }
    CXYString<wchar_t> sCle;
    clCle.__nFillString(sCle, nullptr);
    const std::string sNom = sUTF8(sCle.pszGet());
    // The comparison is exact and case-sensitive, on the name without its prefix: with p:id and
    // q:id on one element, "id" finds whichever comes first.
    for (xmlAttrPtr p = m_pclLecteur->pxmlGetAttributs(); p; p = p->next)
        if (std::strcmp(reinterpret_cast<const char*>(p->name), sNom.c_str()) == 0)
            return m_pclLecteur->pclObjetAttribut(p)->pGetIObjetBase();
    return CXMLAttributMosa::s_pclCreeObjet()->pGetIObjetBase();
}

CCollectionDeclaredNamespace::CCollectionDeclaredNamespace(CXMLReaderMOSA* pclLecteur) : m_pclLecteur(pclLecteur) {
    // The declarations are read from the reader object at each call, so it must outlive the
    // collection. The reference also makes a cursor detach that snapshot and not reload it with
    // another node.
    m_pclLecteur->vAddRef();
}
CCollectionDeclaredNamespace::~CCollectionDeclaredNamespace() { m_pclLecteur->vRelease(); }

int CCollectionDeclaredNamespace::vnGetNbElementCollection(CCtxInfo*, CXError*) {
    int n = 0;
    for (xmlNsPtr p = m_pclLecteur->pxmlGetDeclarations(); p; p = p->next) ++n;
    return n;
}

IObjetBase* CCollectionDeclaredNamespace::vpiGetElementCollection(int nPosition, CCtxInfo*, CXError*) {
    if (nPosition < 0) return nullptr;
    xmlNsPtr p = m_pclLecteur->pxmlGetDeclarations();
    while (p && nPosition-- > 0) p = p->next;
    // A position past the end gives null, unlike the attribute collection, which answers an
    // unattached object.
    return p ? pclNouveauNamespace(p)->pGetIObjetBase() : nullptr;
}
