// The column's record in the table's description, written at version 618
// and read from 601 to 705 (619 to 705 read as 618). Fields, each from the
// version that first carries it (numbers 32-bit little-endian; mode 1
// leaves out the name and the control's record):
//   version; name and 64-bit identity; initial width (product units);
//   title; eight numbers (horizontal and vertical alignment, minimum width,
//   sortable, movable, reserved, enterable, an eighth slot: the multiline
//   flag in 601, the bound flag as written); link text.  -- a 601 record ends
//   602: kind; the column control's record (type id, then the control's);
//   adjustable; 603 visible initially; 604 drop-down button mode; multiline;
//   605 search allowed; anchoring rate; reserved word;
//   606: block size, from its own start to the end marker;
//   607 ellipsis; 608 automatic operations; 609 word wrap; 610 a dropped
//   string; 611 sort option; 612 no selection band; 613 default search mode;
//   614 title image; 615 visible in export and print; 616 custom formulas;
//   618 style flag and column style; end marker 0xABBAABBA.
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/champ/Champ.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/SuperChamp.h"
#include "gui/style/StyleCellule.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/PourCalculPersoCol.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The smallest formula record: its word and three empty strings.
constexpr size_t nTAILLE_MIN_FORMULE = 4 + 3;

[[noreturn]] void xErreurBloc(CKVBuffer& clBuffer, size_t nLu, size_t nTaille) {
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu > INT_MAX ? INT_MAX : nLu),
                            static_cast<unsigned>(nTaille > UINT_MAX ? UINT_MAX : nTaille));
}

// Moves the reader over n bytes of the record, or raises 10011 with the
// reader at the buffer's end.
void xSaute(CKVBuffer& clBuffer, size_t nDebut, size_t n) {
    const size_t nLu = clBuffer.nGetOffset() - nDebut;
    if (clBuffer.nGetRemaining() < n) xErreurBloc(clBuffer, nLu, nLu + n);
    clBuffer.SeekNoResize(static_cast<long>(clBuffer.nGetOffset() + n), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// What the record gives before anything of the column changes.
struct STLu {
    CSTRStandard clNom;
    uint64_t qwID = 0;
    int32_t nLargeurInitiale = 100;
    CTString sTitre;
    int32_t anHuit[8] = {};
    CTString sLien;
    int32_t bAjustable = 1;
    int32_t bVisibleInitial = 1;
    int32_t nModeBoutonCombo = 1;
    int32_t bMultiligne = 0;
    int32_t bRecherche = 1;
    int32_t nTauxAncrage = 0;
    int32_t nEllipse = 0;
    uint32_t dwOperations = 0;
    int32_t bRetourLigneAuto = 0;
    int32_t nOptionTri = -1;
    int32_t bSansBandeau = 0;
    int32_t nModeRechercheDefaut = -1;
    int32_t nVisibleExport = -1;
};

}  // namespace

// ---------------------------------------------------------------------------
// Writing

void CColonneDeTable::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    const bool bMode1 = clOptions.nMode == 1;
    clBuffer << uint32_t{nVERSION};
    if (!bMode1) {
        clBuffer << clGetNomStandard();
        clBuffer << qwGetID();
    }
    clBuffer << m_nLargeurInitiale;
    clBuffer << m_sTitre;
    clBuffer << m_eHAlign << m_eVAlign << m_nLargeurMin << m_bTriable << m_bDeplacable << int32_t{0}
             << m_bSaisissable << m_bLieeRubrique;
    clBuffer << m_sLienNQ;
    clBuffer << m_nType;
    if (!bMode1) {
        if (m_pclChamp) {
            COptionsSerializeObj clOptionsChamp;
            clOptionsChamp.nMode = 0;
            m_pclChamp->_vSerialize(clBuffer, clOptionsChamp);
        } else {
            _EcritEnregistrementSansChamp(clBuffer);
        }
    }
    clBuffer << m_bAjustable << m_bVisibleInitial << m_nModeBoutonCombo << m_bMultiligne << m_bRecherche
             << m_nTauxAncrage << int32_t{0};
    const size_t nPosTaille = clBuffer.nGetOffset();
    clBuffer << int32_t{0};
    clBuffer << m_nEllipse << m_dwOperations << m_bRetourLigneAuto;
    clBuffer << CTString();
    clBuffer << m_nOptionTri << m_bSansBandeau << m_nModeRechercheDefaut;
    clBuffer << m_clImageTitre;
    clBuffer << m_nVisibleExport;
    SeraliseCalculPerso(clBuffer);
    if (bStyleColonneAvecSurcharge()) {
        clBuffer << int32_t{1};
        m_pclStyleColonne->Serialize(clBuffer);
    } else {
        clBuffer << int32_t{0};
    }
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << static_cast<int32_t>(nFin - nPosTaille);
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << nMARQUE_FIN;
}

void CColonneDeTable::SeraliseCalculPerso(CKVBuffer& clBuffer) {
    // An empty slot is written as an empty formula: the slots keep their
    // totals rows.
    clBuffer << static_cast<int32_t>(m_tabFormules.size());
    for (CPourCalculPersoCol* pcl : m_tabFormules) {
        if (pcl) {
            pcl->Serialise(clBuffer);
        } else {
            clBuffer << uint32_t{0} << CTString() << CTString() << CTString();
        }
    }
}

void CColonneDeTable::DeseraliseCalculPerso(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    CLecteurChamp cl(clBuffer, nDebut);
    const int32_t n = cl.xLit<int32_t>();
    // At most five formulas, each at least a word and three empty strings.
    if (n < 0 || n > nMAX_FORMULE || static_cast<size_t>(n) * nTAILLE_MIN_FORMULE > clBuffer.nGetRemaining())
        xErreurBloc(clBuffer, clBuffer.nGetOffset() - nDebut, static_cast<size_t>(uint32_t(n)) * nTAILLE_MIN_FORMULE);
    std::vector<CPourCalculPersoCol*> tab;
    try {
        for (int32_t i = 0; i < n; ++i) {
            tab.push_back(new CPourCalculPersoCol(this));
            tab.back()->Deserialise(clBuffer);
        }
    } catch (...) {
        for (CPourCalculPersoCol* pcl : tab) pcl->Release();
        throw;
    }
    _LibereFormules();
    m_tabFormules.swap(tab);
}

// A control record for a kind that has no control in this build: the one
// read, else the control base's part of a default control under the
// column's kind.
void CColonneDeTable::_EcritEnregistrementSansChamp(CKVBuffer& clBuffer) {
    if (!m_tabSansChamp.empty()) {
        clBuffer.Set(m_tabSansChamp.data(), m_tabSansChamp.size());
        return;
    }
    void* pObjet = nullptr;
    CChamp* pclDefaut = nullptr;
    if (CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_LIBELLE, &pObjet) >= 0 && pObjet)
        pclDefaut = dynamic_cast<CChamp*>(static_cast<CObjet*>(pObjet));
    if (!pclDefaut) {
        if (pObjet) static_cast<CObjet*>(pObjet)->nRelease();
        throw _CXErrorModule<1>(OBJERR_TYPE_INCONNU, m_nType);
    }
    CKVBuffer clCommun;
    try {
        pclDefaut->CChamp::_vSerialize(clCommun, COptionsSerializeObj{});
    } catch (...) {
        pclDefaut->nRelease();
        throw;
    }
    pclDefaut->nRelease();
    clBuffer << m_nType;
    clBuffer.Set(clCommun.pbyGetData() + 4, clCommun.nGetSize() - 4);
}

// ---------------------------------------------------------------------------
// Reading

void CColonneDeTable::_xLitEnregistrementSansChamp(CKVBuffer& clBuffer, size_t nDebut) {
    const size_t nDebutChamp = clBuffer.nGetOffset();
    CLecteurChamp cl(clBuffer, nDebut);
    (void)cl.xLit<int32_t>();  // the type id
    // The control base's part: its version, then its size from the size word.
    (void)xdwGetCheckVersion(clBuffer, CChamp::VERSION_ENREG_MIN, CChamp::VERSION_ENREG_MAX);
    const size_t nPosTaille = clBuffer.nGetOffset();
    const int32_t nTaille = cl.xLit<int32_t>();
    if (nTaille < 4) xErreurBloc(clBuffer, clBuffer.nGetOffset() - nDebut, static_cast<size_t>(uint32_t(nTaille)));
    clBuffer.SeekNoResize(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    xSaute(clBuffer, nDebut, static_cast<size_t>(nTaille));
    const size_t nFin = clBuffer.nGetOffset();
    m_tabSansChamp.assign(clBuffer.pbyGetData() + nDebutChamp, clBuffer.pbyGetData() + nFin);
}

void CColonneDeTable::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    const size_t nDebut = clBuffer.nGetOffset();
    CLecteurChamp cl(clBuffer, nDebut);
    cl.xExige(4);
    const unsigned nVersion = xdwGetCheckVersion(clBuffer, nVERSION_MIN, nVERSION_MAX);
    const bool bMode1 = clOptions.nMode == 1;
    STLu st;
    if (!bMode1) {
        if (clBuffer.nGetRemaining() == 0 || !clBuffer.bReadString(st.clNom, clBuffer.eGetModeDeserialTString(), 1252))
            cl.xCoupe(1);
        st.qwID = cl.xLit<uint64_t>();
    }
    st.nLargeurInitiale = cl.xLit<int32_t>();
    if (clBuffer.eGetModeDeserialTString() == CKVBuffer::EMTS_UTF8_MARQUE)
        cl.xLitTexte(st.sTitre);
    else
        cl.xLitLibelle(*this, st.sTitre);
    for (int32_t& n : st.anHuit) n = cl.xLit<int32_t>();
    if (st.anHuit[0] > 4 || st.anHuit[0] < 0) st.anHuit[0] = 0;
    cl.xLitTexte(st.sLien);
    st.bMultiligne = st.anHuit[7];

    // What the column holds only once the whole record is read.
    std::vector<CPourCalculPersoCol*> tabFormules;
    bool bFormules = false;
    std::unique_ptr<CStyleColonne> pclStyle;
    bool bStyle = false;
    bool bImage = false;
    CImagePourProp clImage;
    if (nVersion >= 602) {
        (void)cl.xLit<int32_t>();  // the kind, read by the table before making the column
        if (!bMode1) {
            if (m_pclChamp) {
                (void)cl.xLit<int32_t>();  // the control's type id
                COptionsDeserializeObj clOptionsChamp = clOptions;
                clOptionsChamp.nMode = 0;
                m_pclChamp->_vDeserialize(clBuffer, clOptionsChamp);
            } else {
                _xLitEnregistrementSansChamp(clBuffer, nDebut);
            }
        }
        st.bAjustable = cl.xLit<int32_t>();
        if (nVersion >= 603) st.bVisibleInitial = cl.xLit<int32_t>();
        if (nVersion >= 604) st.nModeBoutonCombo = cl.xLit<int32_t>();
        st.bMultiligne = cl.xLit<int32_t>();
        if (nVersion >= 605) st.bRecherche = cl.xLit<int32_t>();
        st.nTauxAncrage = cl.xLit<int32_t>();
        (void)cl.xLit<int32_t>();
        st.bRetourLigneAuto = nVersion <= 605 ? 1 : 0;
        size_t nPosTaille = 0;
        uint32_t nTaille = 0;
        if (nVersion >= 606) {
            nPosTaille = clBuffer.nGetOffset();
            nTaille = cl.xLit<uint32_t>();
        }
        try {
            if (nVersion >= 607) st.nEllipse = cl.xLit<int32_t>();
            if (nVersion >= 608) st.dwOperations = cl.xLit<uint32_t>();
            if (nVersion >= 609) st.bRetourLigneAuto = cl.xLit<int32_t>();
            if (nVersion >= 610) {
                CTString sIgnore;
                cl.xLitTexte(sIgnore);
            }
            if (nVersion >= 611) st.nOptionTri = cl.xLit<int32_t>();
            if (nVersion >= 612) st.bSansBandeau = cl.xLit<int32_t>();
            if (nVersion >= 613) st.nModeRechercheDefaut = cl.xLit<int32_t>();
            if (nVersion >= 614) {
                cl.xExige(1);
                clBuffer >> clImage;
                bImage = true;
            }
            if (nVersion >= 615) st.nVisibleExport = cl.xLit<int32_t>();
            if (nVersion >= 616) {
                // Read into a list of their own: the column's formulas
                // change only with the whole record.
                const int32_t n = cl.xLit<int32_t>();
                if (n < 0 || n > nMAX_FORMULE ||
                    static_cast<size_t>(n) * nTAILLE_MIN_FORMULE > clBuffer.nGetRemaining())
                    xErreurBloc(clBuffer, clBuffer.nGetOffset() - nDebut,
                                static_cast<size_t>(uint32_t(n)) * nTAILLE_MIN_FORMULE);
                bFormules = true;
                for (int32_t i = 0; i < n; ++i) {
                    tabFormules.push_back(new CPourCalculPersoCol(this));
                    tabFormules.back()->Deserialise(clBuffer);
                }
            }
            if (nVersion >= 618) {
                bStyle = true;
                if (cl.xLit<int32_t>() != 0) {
                    pclStyle.reset(new CStyleColonne(this, m_pclTable ? m_pclTable->piGetContextePolice() : nullptr));
                    pclStyle->Deserialize(clBuffer);
                }
            }
            if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), nTaille);
            (void)cl.xLit<uint32_t>();  // the end marker, not checked
        } catch (...) {
            for (CPourCalculPersoCol* pcl : tabFormules) pcl->Release();
            // With a block size that fits the buffer, the reader goes to the
            // record's end (after the end marker).
            const uint64_t nFin = uint64_t(nPosTaille) + nTaille + 4;
            if (nTaille != 0 && nFin <= clBuffer.nGetSize())
                clBuffer.SeekNoResize(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
            throw;
        }
    }

    // The record is read: the column takes it.
    if (!bMode1) {
        SetName(st.clNom.pszGetNom());
        SetQWID(st.qwID);
    }
    m_nLargeurInitiale = st.nLargeurInitiale;
    m_nLargeurRefAncrage = _nConvertKVVersAPI(st.nLargeurInitiale);
    m_nLargeurCourante = m_nLargeurRefAncrage;
    m_sTitre.Transfert(st.sTitre);
    m_eHAlign = st.anHuit[0];
    m_eVAlign = st.anHuit[1];
    m_nLargeurMin = st.anHuit[2];
    m_bTriable = st.anHuit[3];
    m_bDeplacable = st.anHuit[4];
    m_nReserve = 0;
    m_bSaisissable = st.anHuit[6];
    m_bMultiligne = st.bMultiligne;
    m_sLienNQDescription = st.sLien;
    SetRubriqueAffichage(st.sLien.pszGet());
    if (nVersion >= 602) {
        m_bAjustable = st.bAjustable;
        if (nVersion >= 603) {
            m_bVisibleInitial = st.bVisibleInitial;
            m_bVisible = st.bVisibleInitial;
            m_bVisibleDansMenuFaa = st.bVisibleInitial;
        }
        m_nModeBoutonCombo = st.nModeBoutonCombo;
        m_bRecherche = st.bRecherche;
        m_nTauxAncrage = st.nTauxAncrage;
        m_nEllipse = st.nEllipse;
        m_dwOperations = st.dwOperations;
        m_bRetourLigneAuto = st.bRetourLigneAuto;
        m_nOptionTri = st.nOptionTri;
        m_bSansBandeau = st.bSansBandeau;
        m_nModeRechercheDefaut = st.nModeRechercheDefaut;
        if (bImage) m_clImageTitre.CopieFrom(clImage);
        m_nVisibleExport = st.nVisibleExport;
        if (bFormules) {
            _LibereFormules();
            m_tabFormules.swap(tabFormules);
        }
        if (bStyle) {
            delete m_pclStyleColonne;
            m_pclStyleColonne = pclStyle.release();
        }
    } else {
        m_bRetourLigneAuto = 0;
    }
    _UpdateStyleChampSaisie(0);
}

// ---------------------------------------------------------------------------
// A container column in a table without container columns

void CColonneDeTable::DeserialiseColConteneurAVide(CKVBuffer& clBuffer) {
    CSuperChamp* pclTemporaire = new CSuperChamp();
    pclTemporaire->hResInit();
    CChamp* pclPropre = m_pclChamp;
    std::vector<uint8_t> tabSansChamp;
    tabSansChamp.swap(m_tabSansChamp);
    m_pclChamp = pclTemporaire;
    m_nType = TYPE_CONTENEUR;
    auto Remet = [&]() {
        m_pclChamp = pclPropre;
        m_nType = TYPE_SAISIE;
        m_tabSansChamp.swap(tabSansChamp);
        pclTemporaire->nRelease();
    };
    try {
        _vDeserialize(clBuffer, COptionsDeserializeObj{});
    } catch (...) {
        Remet();
        throw;
    }
    Remet();
    // The read styled the stand-in container: the column's own edit control
    // takes the style of a read description.
    _UpdateStyleChampSaisie(0);
    // The container's columns: a word, then their block, skipped by its size.
    CLecteurChamp cl(clBuffer, clBuffer.nGetOffset());
    (void)cl.xLit<int32_t>();
    const size_t nPos = clBuffer.nGetOffset();
    const uint32_t nTaille = cl.xLit<uint32_t>();
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPos), nTaille);
}

// ---------------------------------------------------------------------------
// Copies into simple buffers

void CColonneDeTable::xToBuffer(CSimpleBuffer* pclSortie) {
    if (!pclSortie) return;
    CKVBuffer clBuffer;
    _vSerialize(clBuffer, COptionsSerializeObj{});
    clBuffer.__CodeBuffer();
    pclSortie->CopyBuffer(clBuffer.pbyGetData(), clBuffer.nGetSize());
}

void CColonneDeTable::xFromBuffer(CSimpleBuffer* pclEntree) {
    if (!pclEntree) return;
    CKVBuffer clBuffer;
    const size_t n = static_cast<size_t>(pclEntree->nGetSize());
    clBuffer.SetCodedSize(n);
    if (n) std::memcpy(clBuffer.pbyGetData(), pclEntree->pGetBuffer(), n);
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    COptionsDeserializeObj clOptions;
    clOptions.bCopie = true;
    _vDeserialize(clBuffer, clOptions);
}
