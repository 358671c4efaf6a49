// Project element files: one element of an application (a window, a report,
// a class ...) stored as a product file whose body is a chain of versions,
// each a table of parts followed by the parts' bytes. A part is one
// serialised buffer in its coded form, and may hold one variant per
// language. CEltProjetFile opens such a file at a chosen version, reads
// parts, writes a new save part by part and creates or removes versions.
//
// A save on a disk file opened through this object is written into a new
// file in the same folder, which replaces the element only once the last
// part is written: an interrupted save leaves the previous element whole.
// A part rewritten or a version removed goes through such a file too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/files/KVFileBinary.h"
#include "base/strings/kldstr.h"

class CKVBuffer;
class CSimpleBuffer;

#pragma pack(push, 1)
// An entry of a part's language table.
struct stPARTIEMULTILANGUE {
    uint16_t nLangue;
    uint32_t dwTaille;
};
#pragma pack(pop)
static_assert(sizeof(stPARTIEMULTILANGUE) == 6);

enum ELangePreferee : int32_t { ELP_AUCUNE = 0 };

class CEltProjetFile : public CKVFileBinary {
public:
    static constexpr uint32_t nFORMAT_ENTETE = 0x00140000;       // 20.0
    static constexpr uint32_t nFORMAT_ENTETE_MIN = 0x00138000;   // lowest format able to read ours
    static constexpr uint32_t s_dwVersionEnteteMulti = 0;
    static constexpr uint8_t nOPTION_MULTILANGUE = 0x10;
    static constexpr uint32_t nTAILLE_INCONNUE = 0xFFFFFFFFu;

    // dwIdFichier: the expected kind; nVersion: 0 for the newest, else 1 = oldest.
    CEltProjetFile(IXStream* piStream, uint32_t dwIdFichier);
    CEltProjetFile(IXStream* piStream, uint32_t dwIdFichier, int nVersion);
    explicit CEltProjetFile(uint32_t dwIdFichier);
    CEltProjetFile(uint32_t dwIdFichier, int nVersion);
    ~CEltProjetFile() override;

    // Opening with the modes remembered, so that a save can replace the file.
    bool bOpenEx(const wchar_t* pszChemin, uint16_t wFormat, IXStream::eACCESS eAccess, IXStream::eSHARE eShare,
                 IXStream::eCREATE eCreate, IXStream::eFLAG eFlag, bool bForceEntete);
    bool bOpen(const wchar_t* pszChemin, uint16_t wFormat, IXStream::eACCESS eAccess, IXStream::eSHARE eShare,
               IXStream::eCREATE eCreate, IXStream::eFLAG eFlag) {
        return bOpenEx(pszChemin, wFormat, eAccess, eShare, eCreate, eFlag, false);
    }
    using CKVFileBinary::bOpen;

    // Frees the tables and closes; an unfinished save is dropped (the file
    // stays as it was before the save began).
    void Close() override;
    bool bReadHeader(int64_t nPosition) override;
    bool bWriteHeader(int64_t nPosition) override;
    // ---- Virtual operations added after those of CKVFileBinary, in slot order ----
    virtual bool _vbNeedUpdateHeaderOnSave();
    virtual void _vUpdateHeaderOnSaveOk();

    // ---- Reading ----
    int nNbVersion();
    int64_t oGetOffsetVersion(int nVersion);
    int nGetNbPartie() const { return int(m_tabPartie.size()); }
    uint32_t dwGetCptEnreg() const { return m_dwCptEnreg; }
    int nGetVersionChargee() const { return m_nVersionDemandee; }
    int64_t oGetOffsetVersionChargee() const { return m_oVersion; }
    uint32_t dwGetFormatEntete() const { return m_dwFormatEntete; }
    // The version text of the loaded header ("" when it was not kept).
    const char* pszGetVersionTexte() const { return m_szVersionTexte; }

    int64_t oGetOffsetPartie(int nPartie);
    uint32_t dwGetTaillePartie(int nPartie, int nLangue = 0);
    int64_t oGetOffsetPartieMulti(int nPartie, int nLangue);
    uint8_t byGetOptionPartie(int nPartie);
    uint8_t byGetTypePartie(int nPartie) { return byGetOptionPartie(nPartie) & 0x0F; }
    uint32_t nGetInfoEncodagePartie(int nPartie);
    uint32_t nGetOffsetEncodagePartie(int nPartie);
    int nType2Partie(int nType);
    bool bPartieKVL(int nPartie);
    int nNbLanguePartie(int nPartie);
    // *ppTab: a new array of m entries (the caller deletes it with delete[]).
    bool bGetInfoLanguePartie(int nPartie, stPARTIEMULTILANGUE** ppTab, int* pnNb, uint32_t* pnTailleEntete);
    bool bGetLanguePartie(int nPartie, std::vector<int>& tabLangues);
    // A whole part (language 0) or one variant; ePreference is not used.
    bool bGetPartie(int nPartie, CKVBuffer* pclBuffer, int nLangue = 0, int* pnLangueChoisie = nullptr,
                    ELangePreferee ePreference = ELP_AUCUNE, int nLangueSecours = 0);
    bool bGetPartie(int nPartie, CSimpleBuffer* pclBuffer, int nLangue = 0, int* pnLangueChoisie = nullptr,
                    ELangePreferee ePreference = ELP_AUCUNE, int nLangueSecours = 0);

    // ---- Sub-elements of the loaded version ----
    // Read only under the module policy's bSousElementsProjet, kept until
    // the file is closed: offset relative to the sub-element table (entry
    // 0's data starts right after the table), size, a field, and the name.
    struct STSousElement {
        int64_t oOffset = 0;
        uint32_t dwTaille = 0;
        uint32_t dwChamp = 0;
        std::wstring sNom;
    };
    int nGetNbSousElement() const { return int(m_tabSousElements.size()); }
    // Null out of range.
    const STSousElement* pstGetSousElement(int i) const {
        return i >= 0 && i < nGetNbSousElement() ? &m_tabSousElements[size_t(i)] : nullptr;
    }
    // Absolute offset of the sub-element table, 0 when there is none.
    int64_t oGetTableSousElements() const { return m_oSousElements; }
    // Entry size of a header version: 277 bytes below 12.1, 1060 from 12.1 on.
    static uint32_t s_dwTailleSousElement(uint32_t dwFormat) { return dwFormat < 0x000C0001 ? 277u : 1060u; }

    // The save counter of a product file (0xFFFFFFFF when unreadable).
    static uint32_t s_dwGetCptEnregBinary(const wchar_t* pszChemin);
    // The writing module's version text in the first version header.
    static bool s_bGetVersionVI(const wchar_t* pszChemin, CXYString<wchar_t>& sTexte);
    static uint32_t dwGetTailleEntete(const void* pOctets);

    // ---- Writing ----
    void SetNbPartie(int n);
    bool bInitPartie(int nPartie, uint8_t byOption, int nNbLangue, uint32_t nInfoEncodage, uint32_t nOffsetEncodage);
    bool bAddPartie(int nPartie, CKVBuffer* pclBuffer, int nLangue = 0);
    // Rewrites a part in place; only the last part may change its size.
    bool bEcrasePartie(int nPartie, CKVBuffer* pclBuffer);
    bool bWriteGeneralHeader(uint32_t dwCpt);
    bool bWriteHeaderVersion(int64_t oVersion);
    uint32_t dwTailleEnteteVersion(bool bLue);
    uint32_t _dwTailleEntetePartie() const { return uint32_t(13 * m_tabPartie.size() + 4); }
    bool bCreeVersion();
    bool bSupprimeVersion(int nVersion);

    static uint32_t _s_nRecupEncodageBuffer(CKVBuffer* pclBuffer);

private:
#pragma pack(push, 1)
    struct STPartie {
        uint8_t byOption;
        uint32_t dwTaille;
    };
#pragma pack(pop)
    static_assert(sizeof(STPartie) == 5);
    struct STEncodage {
        uint32_t nInfo;
        uint32_t nOffset;
    };
    static_assert(sizeof(STEncodage) == 8);

    bool _bReadHeaderVersion(int64_t oVersion);
    bool _bLitChaine(std::vector<int64_t>& tab);
    bool _bLitSousElements(int64_t oV, uint64_t qOffset, uint32_t dwFormat);
    std::vector<STSousElement> m_tabSousElements;
    int64_t m_oSousElements = 0;
    bool _bGetOffsetTailleMulti(int nPartie, int nLangue, int64_t* poOffset, uint32_t* pdwTaille, int* pnChoisie,
                                ELangePreferee ePreference, int nLangueSecours);
    bool _bLitTableLangue(int nPartie, std::vector<stPARTIEMULTILANGUE>& tab);
    bool _bLocalisePartie(int nPartie, int nLangue, int* pnChoisie, int nLangueSecours, int64_t* po, uint32_t* pn);
    // Locates a part for reading into a target (bCible: there is one) and
    // checks that the file holds its bytes; false after reporting the error.
    bool _bPartieDansFichier(int nPartie, bool bCible, int nLangue, int* pnChoisie, int nLangueSecours, int64_t& o,
                             uint32_t& n);
    void _ErreurPartie(int nPartie);
    void _ErreurEntete();
    void _ErreurEcriture();
    void _DebugOctets(uint32_t nAttendu, uint32_t nLu);

    // I/O at absolute offsets: into the save's new file while one is open,
    // else into the file itself.
    bool _bLit(int64_t o, void* p, uint32_t n, uint32_t* pnLu);
    bool _bLitExact(int64_t o, void* p, uint32_t n);
    bool _bEcrit(int64_t o, const void* p, uint32_t n);
    bool _bCoupe(int64_t o);
    int64_t _oTaille();

    bool _bDebutSauvegarde();
    bool _bFinSauvegarde();
    void _AbandonSauvegarde();
    // A disk file opened here is rewritten through a new file beside it:
    // opens that file and copies the first oCopie bytes into it (nothing is
    // done, and true returned, for other streams).
    bool _bOuvreFichierSauve(int64_t oCopie);
    // A change made in place (a part rewritten, a version removed) goes the
    // same way: the whole file is copied, changed, then replaces the
    // element (_bFinSauvegarde), so that a crash leaves the old element or
    // the new one.
    bool _bDebutReecriture() { return _bOuvreFichierSauve(_oTaille()); }
    bool _bEcritPartie(int nPartie, CKVBuffer* pclBuffer);
    bool _bEcritEntreePartie(int nPartie);

    uint32_t m_dwCptEnreg = 0;
    int64_t m_oPremiereVersion = 0;
    int m_nVersionDemandee;
    int64_t m_oVersion = 0;
    uint32_t m_dwTailleEnteteLue = 0;
    uint32_t m_dwFormatEntete = nFORMAT_ENTETE;
    int64_t m_oNbPartie = 0;
    uint32_t m_dwFormatMinLecture = 0;
    uint16_t m_awVersionModule[5] = {};
    char m_szVersionTexte[12] = {};
    uint32_t m_dwFormatLecteur = nFORMAT_ENTETE;
    uint32_t m_dwFormatMinEcrit = nFORMAT_ENTETE_MIN;
    std::vector<STPartie> m_tabPartie;
    std::vector<STEncodage> m_tabEncodage;

    // Save in progress.
    bool m_bSauvegarde = false;
    std::vector<int> m_tabLanguesAnnoncees;
    std::vector<int> m_tabLanguesEcrites;
    int64_t m_oLienEnAttente = -1;  // header whose link to the new version is to be written

    // Where a save goes: a new file replacing the element on success.
    bool m_bModesConnus = false;
    IXStream::eACCESS m_eAccess = IXStream::eACCESS_READ;
    IXStream::eSHARE m_eShare = IXStream::eSHARE_NOLOCK;
    IXStream::eFLAG m_eFlag = IXStream::eFLAG_NONE;
    int m_nFdSauve = -1;
    std::string m_sCheminSauve;
    std::string m_sCheminFinal;
};
