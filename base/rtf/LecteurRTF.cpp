/*
 * Drives a single pass over the input: a loop sorts each byte into opening brace, closing brace,
 * backslash or plain byte, while a stack of saved state records follows the nesting of groups.
 * Handlers hold a pointer to the current record, so the mode and destination in it decide whether
 * the next plain bytes are passed on as characters, collected or dropped. The source and the
 * handlers must be set before bTraiteFic, which prepares, processes and ends in that order. The
 * memory variant changes only where the bytes come from.
 */
#include "base/rtf/LecteurRTF.h"

#include <climits>
#include <cstring>
#include <string>

#include "base/files/DiskFile.h"
#include "base/files/MemoryStream.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/kldstrConversion.h"

_stEtatLecteur _stEtatLecteur::s_Initial() {
    _stEtatLecteur st{};
    st.nMode = eMODE_CARACTERES;
    st.nDestination = eDEST_AUCUNE;
    st.nHandler9 = 0xFBADC0DEu;
    st.nHandler11 = -1;
    st.nHandler28 = -1;
    return st;
}

namespace {
bool bLettre(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool bChiffre(unsigned char c) { return c >= '0' && c <= '9'; }
// Returns 0 to 15, or -1 for a character that is not a hexadecimal digit; 'b' and 'B' both give
// 11.
int nValeurHexa(wchar_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

CLecteurRTF::CLecteurRTF() = default;

// A reading that fails in _bTraite never reaches _Termine, so the input it leaves open is closed
// here.
CLecteurRTF::~CLecteurRTF() { m_clEntree.Close(); }

bool CLecteurRTF::_bFichierSourceExiste() { return CDiskFile::bExist(m_sSource.pszGet(), nullptr); }

bool CLecteurRTF::_bOuvreFichierSource() {
    return m_clEntree.bOpen(m_sSource.pszGet(), IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK,
                            IXStream::eCREATE_OPEN, IXStream::eFLAG_NONE, nullptr);
}

// Registration order matters: handlers are asked in this order, and for characters and control
// words an earlier one can keep the later ones from being asked.
void CLecteurRTF::AddHandler(ITraiteRTF* piHandler) {
    for (int i = 0; i < m_tabHandlers.nGetNbElement(); ++i)
        if (m_tabHandlers[i] == piHandler) return;
    m_tabHandlers.xAjoute(piHandler);
}

bool CLecteurRTF::bTraiteFic() {
    if (!_bPrepare()) return false;
    if (!_bTraite()) return false;
    _Termine();
    return true;
}

bool CLecteurRTF::_bPrepare() {
    if (!_bFichierSourceExiste() || !_bOuvreFichierSource()) return false;
    // Taken after the open and before any read, because _bFin compares the current offset with it
    // to end the loop.
    m_nTailleEntree = m_clEntree.oGetSize();
    for (int i = 0; i < m_tabHandlers.nGetNbElement(); ++i) {
        if (!m_tabHandlers[i]->bPrepareSortie()) {
            m_clEntree.Close();
            return false;
        }
    }
    // Saved states of an earlier reading are dropped: each reading starts
    // from the initial state.
    while (m_clEtatsSauves.Pop()) {}
    m_stEtat = m_stEtatTampon = _stEtatLecteur::s_Initial();
    _VideTexteInterne();
    // The handlers receive the address of m_stEtat itself, so later group changes assign into that
    // record rather than replace it. The pointer is good only as long as this reader lives.
    for (int i = 0; i < m_tabHandlers.nGetNbElement(); ++i) m_tabHandlers[i]->SetEtatLecteur(&m_stEtat);
    return true;
}

void CLecteurRTF::_Termine() {
    m_clEntree.Close();
    for (int i = 0; i < m_tabHandlers.nGetNbElement(); ++i) m_tabHandlers[i]->TermineSortie();
}

bool CLecteurRTF::_bLit(unsigned char& by) {
    uint32_t nLu = 0;
    // A read that succeeds with zero bytes counts as a failure too, so callers can rely on the
    // byte being set when this returns true.
    return m_clEntree.bRead(&by, 1, &nLu) && nLu == 1;
}

void CLecteurRTF::_Recule() { m_clEntree.bSeek(-1, IXStream::eSEEK_CURRENT); }

bool CLecteurRTF::_bTraite() {
    while (!_bFin()) {
        unsigned char by;
        if (!_bLit(by)) return false;
        if (by == '{') {
            // Saved before nDebutGroupe is set, so the state that comes back at the "}" carries
            // the enclosing group's own value. The mode and destination are left as they are: a
            // nested group inherits them, and a group inside an ignored one is ignored as well.
            _SauveEtat();
            m_stEtat.nDebutGroupe = 1;
            _VideTexteInterne();
        } else if (by == '}') {
            const eFIN e = _eFinGroupe();
            if (e != eFIN_CONTINUE) return e == eFIN_SUCCES;
        } else if (by == '\\') {
            const bool bOk = _bControle();
            // Cleared only after the control has been handled, so handlers see 1 in nDebutGroupe
            // for the first item after a "{" and 0 for the following ones.
            m_stEtat.nDebutGroupe = 0;
            _VideTexteInterne();
            if (!bOk) return false;
        } else {
            if (m_stEtat.nMode == _stEtatLecteur::eMODE_CARACTERES) {
                const int n = m_tabHandlers.nGetNbElement();
                // Line breaks reach bTraiteCarac like other characters, but do not cause a tag
                // update first.
                if (by != '\r' && by != '\n')
                    for (int i = 0; i < n; ++i) m_tabHandlers[i]->UpdateTags();
                bool bPris = false;
                // The first handler that accepts the character takes it, and the rest are not
                // asked. A character that nobody accepts ends the reading with a failure.
                for (int i = 0; i < n && !bPris; ++i) bPris = m_tabHandlers[i]->bTraiteCarac(static_cast<char>(by));
                if (!bPris) return false;
            } else if (m_stEtat.nMode == _stEtatLecteur::eMODE_COLLECTE) {
                _Collecte(by);
            }
            m_stEtat.nDebutGroupe = 0;
        }
    }
    return true;
}

// A "}": the text of a destination 98 or 99 goes to the handlers, then the
// state of the enclosing group comes back. The outermost group's "}" ends
// the reading: what follows it is not read.
CLecteurRTF::eFIN CLecteurRTF::_eFinGroupe() {
    // Read before the restore, which overwrites the destination with the enclosing group's.
    const int32_t nDest = m_stEtat.nDestination;
    if (nDest == _stEtatLecteur::eDEST_PCDATA_98 || nDest == _stEtatLecteur::eDEST_PCDATA_99) {
        const wchar_t* pszTexte = m_sTexteInterne.c_str();
        for (int i = 0; i < m_tabHandlers.nGetNbElement(); ++i) {
            if (!m_tabHandlers[i]->vbFinPCDATA(static_cast<_eTAG_RTF>(nDest), pszTexte)) {
                _VideTexteInterne();
                return m_clEtatsSauves.nGetNbElement() == 0 ? eFIN_SUCCES : eFIN_ECHEC;
            }
        }
    }
    const bool bRestaure = _bRestaureEtat();
    _VideTexteInterne();
    // With "{a{b}c}", the first "}" leaves one saved state and reading goes on; the second empties
    // the stack, which means success.
    if (!bRestaure || m_clEtatsSauves.nGetNbElement() == 0)
        return m_clEtatsSauves.nGetNbElement() == 0 ? eFIN_SUCCES : eFIN_ECHEC;
    return eFIN_CONTINUE;
}

void CLecteurRTF::_VideTexteInterne() {
    m_sTexteInterne.clear();
    m_nGuillemets = 0;
}

void CLecteurRTF::_SauveEtat() {
    m_stEtatTampon = m_stEtat;
    m_clEtatsSauves.Push(&m_stEtatTampon);
    ++m_stEtat.nProfondeur;
}

bool CLecteurRTF::_bRestaureEtat() {
    // The handlers are shown the saved state while m_stEtat still holds the closing group's, and
    // nothing is popped yet. A refusal therefore leaves both the stack and the current state
    // unchanged.
    auto* pstSommet = static_cast<_stEtatLecteur*>(m_clEtatsSauves.Next());
    for (int i = 0; i < m_tabHandlers.nGetNbElement(); ++i)
        if (!m_tabHandlers[i]->bRestaureEtat(pstSommet)) return false;
    if (!m_clEtatsSauves.Pop(&m_stEtatTampon)) return false;
    m_stEtat = m_stEtatTampon;
    return true;
}

// After a backslash: a control word when a letter follows, a control symbol
// otherwise. A backslash at the end of the input fails.
bool CLecteurRTF::_bControle() {
    unsigned char by;
    if (!_bLit(by)) return false;
    if (bLettre(by)) return _bControlWord(static_cast<char>(by));
    return _bControlSymbol(static_cast<char>(by));
}

bool CLecteurRTF::_bControlWord(char cPremier) {
    char szMot[nMAX_MOT + 1];
    int nMot = 0;
    szMot[nMot++] = cPremier;
    unsigned char by;
    // The letters; a word cut by the end of the input fails.
    for (;;) {
        if (!_bLit(by)) return false;
        if (!bLettre(by)) break;
        if (nMot == nMAX_MOT) return false;
        szMot[nMot++] = static_cast<char>(by);
    }
    szMot[nMot] = '\0';
    int nParametre = 0;
    int bParametre = 0;
    if (by == '-' || bChiffre(by)) {
        // The parameter: the sign or first digit and the digits after it.
        // A value that does not fit in 32 bits is refused rather than cut.
        char szParametre[nMAX_PARAMETRE + 1];
        int n = 0;
        szParametre[n++] = static_cast<char>(by);
        for (;;) {
            if (!_bLit(by)) return false;
            if (!bChiffre(by)) break;
            if (n == nMAX_PARAMETRE) return false;
            szParametre[n++] = static_cast<char>(by);
        }
        szParametre[n] = '\0';
        // A space ending the word belongs to the control and is swallowed; other bytes are put
        // back for the main loop. In "\li-360\par" the word is "li", the parameter -360, and the
        // second backslash is read again as the start of a new control.
        if (by != ' ') _Recule();
        long long nValeur = 0;
        const bool bNegatif = szParametre[0] == '-';
        // At most nMAX_PARAMETRE characters were kept, so the sum cannot overflow a long long
        // before the 32-bit range check below.
        for (int i = bNegatif ? 1 : 0; i < n; ++i) nValeur = nValeur * 10 + (szParametre[i] - '0');
        if (bNegatif) nValeur = -nValeur;
        if (nValeur < INT32_MIN || nValeur > INT32_MAX) return false;
        nParametre = static_cast<int>(nValeur);
        bParametre = 1;
    } else if (by != ' ') {
        _Recule();
    }
    // Tested only now because an ignored word must still be consumed from the input; its length
    // and range limits apply all the same.
    if (m_stEtat.nMode == _stEtatLecteur::eMODE_IGNORE) return true;
    for (int i = 0; i < m_tabHandlers.nGetNbElement(); ++i) {
        // The first answer other than eCW_PAS_MOI settles the word, and later handlers do not see
        // it. A word that every handler declines fails the reading.
        switch (m_tabHandlers[i]->eTraiteControlWord(szMot, nParametre, bParametre)) {
            case eCW_PAS_MOI: continue;
            case eCW_NOUVEAU_GROUPE:
                _SauveEtat();
                m_stEtatTampon = m_stEtat;
                return true;
            case eCW_IGNORE_GROUPE:
                // The mode holds until the "}" of this group brings the saved state back.
                m_stEtat.nMode = m_stEtatTampon.nMode = _stEtatLecteur::eMODE_IGNORE;
                return true;
            case eCW_ERREUR: return false;
            default: return true;
        }
    }
    return false;
}

bool CLecteurRTF::_bControlSymbol(char c) {
    if (m_stEtat.nMode == _stEtatLecteur::eMODE_IGNORE ||
        m_stEtatTampon.nInstructionChamp == _stEtatLecteur::eCHAMP_SYMBOLES_IGNORES ||
        (c == '\\' && m_stEtatTampon.nInstructionChamp == _stEtatLecteur::eCHAMP_INSTRUCTION))
        return true;
    for (int i = 0; i < m_tabHandlers.nGetNbElement(); ++i)
        if (!m_tabHandlers[i]->bTraiteControlSymbol(c)) return false;
    return true;
}

// A byte in mode 2: picture data, or a character of the internal text.
void CLecteurRTF::_Collecte(unsigned char by) {
    // A zero would cut short the text that handlers receive as a C string.
    if (by == 0) return;
    const int n = m_tabHandlers.nGetNbElement();
    if (m_stEtat.nDestination == _stEtatLecteur::eDEST_IMAGE) {
        // Bytes before the first hexadecimal digit, such as line breaks, are skipped.
        if (nValeurHexa(by) >= 0) _CollecteImage(by);
        return;
    }
    m_sTexteInterne += static_cast<wchar_t>(by);
    if (by == '"') ++m_nGuillemets;
    if (m_stEtat.nDestination == _stEtatLecteur::eDEST_TABLE_COULEURS && by == ';') {
        for (int i = 0; i < n; ++i) m_tabHandlers[i]->FinCouleur();
    } else if (m_stEtat.nDestination == _stEtatLecteur::eDEST_TABLE_FONTES && by == ';') {
        // The text passed includes the ";" and everything since the last control or brace.
        for (int i = 0; i < n; ++i) m_tabHandlers[i]->FinFonte(m_sTexteInterne.c_str());
    } else if (m_stEtat.nDestination == _stEtatLecteur::eDEST_HEXA && m_sTexteInterne.size() == 2) {
        const int nHaut = nValeurHexa(m_sTexteInterne[0]);
        const int nBas = nValeurHexa(m_sTexteInterne[1]);
        // Read as a hexadecimal number: the digits up to the first that is not one.
        const int nValeur = nHaut < 0 ? 0 : nBas < 0 ? nHaut : nHaut * 16 + nBas;
        for (int i = 0; i < n; ++i) m_tabHandlers[i]->UpdateTags();
        for (int i = 0; i < n; ++i) m_tabHandlers[i]->bTraiteCarac(static_cast<char>(nValeur));
        _VideTexteInterne();
        // Two digits make one character, so the bytes that follow are ordinary characters again.
        m_stEtat.nMode = m_stEtatTampon.nMode = _stEtatLecteur::eMODE_CARACTERES;
        m_stEtat.nDestination = m_stEtatTampon.nDestination = _stEtatLecteur::eDEST_AUCUNE;
    }
    // A field instruction "HYPERLINK "target"": the target once its closing
    // quote has come.
    if (m_stEtat.nInstructionChamp == _stEtatLecteur::eCHAMP_INSTRUCTION && by == '"') {
        const std::wstring& t = m_sTexteInterne;
        // Equality with 2 reports the target once, at its closing quote. For HYPERLINK "abc" the
        // text has 15 characters and the first quote is at 10, so 3 characters are taken from
        // position 11.
        if (m_nGuillemets == 2 && t.compare(0, 10, L"HYPERLINK ") == 0) {
            const size_t nPremier = t.find(L'"');
            const std::wstring sCible = t.substr(nPremier + 1, t.size() - 1 - (nPremier + 1));
            for (int i = 0; i < n; ++i) m_tabHandlers[i]->vDebutLien(sCible.c_str());
        }
    }
}

// Picture data: this digit and every byte after it up to the next "}",
// handed to the handlers as one text; the "}" is left to close the group.
// Data that the end of the input cuts before any "}" are handed over as
// they stand, and the reading then ends with the input.
void CLecteurRTF::_CollecteImage(unsigned char byPremier) {
    const long nPosition = static_cast<long>(_nPosition());
    std::string sDonnees(1, static_cast<char>(byPremier));
    char abyBloc[nBLOC_IMAGE];
    for (;;) {
        uint32_t nLu = 0;
        if (!m_clEntree.bRead(abyBloc, nBLOC_IMAGE, &nLu) || nLu == 0) break;
        const void* pFin = memchr(abyBloc, '}', nLu);
        if (pFin) {
            const uint32_t nAvant = static_cast<uint32_t>(static_cast<const char*>(pFin) - abyBloc);
            sDonnees.append(abyBloc, nAvant);
            // Steps back onto the "}": with 1024 bytes read and the brace at index 100, 100 bytes
            // are kept and the position moves back by 924. The main loop then reads the brace and
            // closes the group.
            m_clEntree.bSeek(-static_cast<int64_t>(nLu - nAvant), IXStream::eSEEK_CURRENT);
            break;
        }
        sDonnees.append(abyBloc, nLu);
    }
    for (int i = 0; i < m_tabHandlers.nGetNbElement(); ++i)
        m_tabHandlers[i]->vLectureBlocOctetImage(sDonnees.c_str(), static_cast<int>(sDonnees.size()), nPosition);
}

// ---- CLecteurRTFEx ----

CLecteurRTFEx::CLecteurRTFEx() : m_pclMemoire(new CMemoryStream()) {
    m_pclMemoire->AddRef();
    m_clEntree.SetStream(m_pclMemoire);
}

CLecteurRTFEx::~CLecteurRTFEx() {
    m_clEntree.Close();
    // Detached before the release because the base destructor runs afterwards and closes
    // m_clEntree again.
    m_clEntree.SetStream(nullptr);
    m_pclMemoire->dwRelease();
}

bool CLecteurRTFEx::_bOuvreFichierSource() {
    // The stream was already opened and filled by ChangeEntree(CKVBuffer*), so it is not opened a
    // second time.
    if (m_nResultatOuverture != 0) return true;
    return CLecteurRTF::_bOuvreFichierSource();
}

bool CLecteurRTFEx::ChangeEntree(const wchar_t* pszRTF) {
    // The text is kept only once the stream has taken it: a refused second
    // attachment leaves the stream on the text it already reads.
    CXYString<char> sTexte = PCWSTR_To_CAString(pszRTF ? pszRTF : L"", -1);
    // The size counts the terminating zero: "{}" attaches 3 bytes, and a null pointer, taken as an
    // empty text, attaches 1.
    if (!m_pclMemoire->bAssociate(const_cast<char*>(sTexte.pszGet()), static_cast<uint32_t>(sTexte.nGetLength()) + 1))
        return false;
    m_sTexteAnsi = sTexte;
    return true;
}

bool CLecteurRTFEx::ChangeEntree(const unsigned char* pbyRTF, unsigned int nTaille) {
    return m_pclMemoire->bAssociate(const_cast<unsigned char*>(pbyRTF), nTaille);
}

bool CLecteurRTFEx::ChangeEntree(CKVBuffer* pclBuffer) {
    m_nResultatOuverture = m_pclMemoire->bOpen(m_sSource.pszGet(), IXStream::eACCESS_READWRITE, IXStream::eSHARE_NOLOCK,
                                               IXStream::eCREATE_CREATE, IXStream::eFLAG_NONE, nullptr)
                               ? 1
                               : 0;
    if (!m_nResultatOuverture) return false;
    const bool bOk = pclBuffer && pclBuffer->bToFile(static_cast<IXStream*>(m_pclMemoire), nullptr);
    // Writing moved the position past the data; as the stream is not reopened, reading must be set
    // back to the start here.
    m_pclMemoire->bSeek(0, IXStream::eSEEK_BEGIN);
    return bOk;
}
