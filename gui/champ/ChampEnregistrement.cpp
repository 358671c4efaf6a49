// The control-common record of CChamp (the part of every control's record
// that the control base reads and writes), the copy of a control into a
// byte buffer and back, the style buffers and the Style property.
//
// Record, in stream order (little-endian; "caption string" is a string read
// in the window's code page): the type id (written unless the mode is 1,
// read by the container), the version (602 to 700 read, 624 written), the
// size counted from the size word to the end of the record (0: unchecked),
// the style record, the window-common record, 8 reserved bytes, then the
// fields of the control base, each from the version that first carries it.
#include <climits>
#include <cstdint>
#include <cstring>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr unsigned nERREUR_STYLE = 10677;

// The bytes of a buffer, coded first when it is not yet (its pack method,
// if any, then applies), copied into the simple buffer.
void CopieBufferCode(CKVBuffer& clBuffer, CSimpleBuffer* pclSortie) {
    if (!clBuffer.bEstCode()) clBuffer.__CodeBuffer();
    pclSortie->CopyBuffer(clBuffer.pbyGetData(), clBuffer.nGetSize());
}

// The style record; a control that has no style yet writes a default one.
void EcritStyle(const CStyle* pclStyle, CKVBuffer& clBuffer) {
    if (pclStyle) {
        pclStyle->Serialize(clBuffer);
        return;
    }
    const CStyle clDefaut;
    clDefaut.Serialize(clBuffer);
}

}  // namespace

// ---------------------------------------------------------------------------
// The checked field reader

void CLecteurChamp::xCoupe(size_t nBesoin) const {
    const size_t nLu = m_clBuffer.nGetOffset() - m_nDebut;
    m_clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu > INT_MAX ? INT_MAX : nLu),
                            static_cast<unsigned>(nLu + nBesoin));
}

void CLecteurChamp::xLitTexte(CTString& s) {
    if (m_clBuffer.bPasseTexteVide(m_clBuffer.eGetModeDeserialTString())) {
        s.Vide();
        return;
    }
    if (!m_clBuffer.bReadString(s, m_clBuffer.eGetModeDeserialTString(), 1252)) xCoupe(1);
}

void CLecteurChamp::xLitLibelle(CObjetAPCodeOBJ& clObjet, CTString& s) {
    if (!clObjet.bDeserialiseStrCurrentCP(m_clBuffer, s)) xCoupe(1);
}

// ---------------------------------------------------------------------------
// Reading

void CChamp::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    {
        CLecteurChamp clEntete(clBuffer, clBuffer.nGetOffset());
        clEntete.xExige(4);
    }
    const unsigned nVersion = xdwGetCheckVersion(clBuffer, VERSION_ENREG_MIN, VERSION_ENREG_MAX);
    const size_t nPosTaille = clBuffer.nGetOffset();
    CLecteurChamp cl(clBuffer, nPosTaille);
    const int32_t nTaille = cl.xLit<int32_t>();

    try {
        // The style and the window-common part belong to their own classes.
        _vDeserialiseStyle(clBuffer);
        CFenCommun::_vDeserialize(clBuffer, clOptions);
        cl.xExige(8);
        clBuffer.SeekNoResize(8, CKVBuffer::eBUFFER_SEEK_COURANT);

        // The control base's own fields, read whole before anything changes.
        CTString sLibelle, sValeurInitiale, sNomGroupe, sModeleBase, sSourceLiaison;
        cl.xLitLibelle(*this, sLibelle);
        const int32_t nPlan = cl.xLit<int32_t>();
        cl.xLitLibelle(*this, sValeurInitiale);
        const uint16_t wAncrage = cl.xLit<uint16_t>();
        m_clLienNQ.Deserialise(clBuffer, this);
        m_sLienNQInitial = m_clLienNQ.sGetLien();
        const int32_t bTabStop = cl.xLit<int32_t>();
        int32_t bPrendFocus = 1;
        if (nVersion >= 605) bPrendFocus = cl.xLit<int32_t>();
        const uint32_t dwLettre = cl.xLit<uint32_t>();
        const int32_t bExterne = cl.xLit<int32_t>();
        int32_t nTabOrder = cl.xLit<int32_t>();
        if (nTabOrder < TAB_ORDER_A_LA_FIN) nTabOrder = TAB_ORDER_A_LA_FIN;
        if (nVersion >= 603) cl.xLitTexte(sNomGroupe);
        int32_t nZOrder = 0;
        if (nVersion >= 604) nZOrder = cl.xLit<int32_t>();
        int32_t nReserve1 = 0, nReserve2 = 0;
        int32_t anTaux[4] = {TAUX_ANCRAGE_DEFAUT, TAUX_ANCRAGE_DEFAUT, TAUX_ANCRAGE_DEFAUT, TAUX_ANCRAGE_DEFAUT};
        bool bFin = false;
        if (nVersion >= 606) {
            nReserve1 = cl.xLit<int32_t>();
            nReserve2 = cl.xLit<int32_t>();
            // A 606 writer may have stopped here: the rates follow only when
            // 16 bytes of the announced size are left.
            if (nVersion == 606) {
                const int64_t nReste = int64_t(nTaille) - int64_t(clBuffer.nGetOffset() - nPosTaille);
                bFin = nReste < 16;
            }
            if (!bFin)
                for (int32_t& n : anTaux) n = cl.xLit<int32_t>();
        }
        int32_t bMemorise = 0, nReserve3 = RESERVE3_DEFAUT, nParallaxeY = 0, nParallaxeHauteur = 0;
        int32_t nAncrageContenu = 0, bAccepteGabarit = 1;
        CBitOptionFaa clFaa = CBitOptionFaa::sZero;
        if (!bFin && nVersion >= 609) bMemorise = cl.xLit<int32_t>();
        if (!bFin && nVersion >= 610) (void)cl.xLit<int32_t>();
        if (!bFin && nVersion >= 611) cl.xLitTexte(sModeleBase);
        if (!bFin && nVersion >= 612) cl.xLitTexte(sSourceLiaison);
        if (!bFin && nVersion >= 613) {
            cl.xExige(8);
            clFaa.DeSerialize64Low(clBuffer);
        }
        if (!bFin && nVersion >= 614 && cl.xLit<int32_t>() != 0) {
            // A conditional formatting record, skipped: a word, then its
            // size counted from that size word.
            (void)cl.xLit<int32_t>();
            const size_t nDebutMef = clBuffer.nGetOffset();
            const uint32_t nTailleMef = cl.xLit<uint32_t>();
            if (nTailleMef != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebutMef), nTailleMef);
        }
        // Without the planes' record the plane number alone gives the planes.
        if (!bFin && nVersion >= 616)
            m_clPlans.Deserialise(nPlan, clBuffer);
        else
            m_clPlans.SetPropPlanSimpleInt(nPlan);
        s_EtatModifie();
        if (!bFin && nVersion >= 617) m_clVolets.Deserialise(clBuffer);
        if (!bFin && nVersion >= 619) {
            nReserve3 = cl.xLit<int32_t>();
            nParallaxeY = cl.xLit<int32_t>();
            nParallaxeHauteur = cl.xLit<int32_t>();
        }
        if (!bFin && nVersion >= 620) {
            // The whole set: a count byte, then one byte per bit.
            cl.xExige(1);
            cl.xExige(1 + size_t(*clBuffer.pbyGetPosition()));
            clFaa.DeserializeAll(clBuffer);
        }
        if (!bFin && nVersion >= 621) {
            // Column anchoring: any previous one goes; the column's name
            // is read and dropped.
            _LibereAncrageColonne();
            if (cl.xLit<int32_t>() != 0) {
                CTString sColonne;
                cl.xLitTexte(sColonne);
            }
        }
        if (!bFin && nVersion >= 622) nAncrageContenu = cl.xLit<int32_t>();
        if (!bFin && nVersion >= 623) (void)cl.xLit<int32_t>();
        if (!bFin && nVersion >= 624) bAccepteGabarit = cl.xLit<int32_t>();

        if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), static_cast<unsigned>(nTaille));

        m_sLibelle.Transfert(sLibelle);
        if (sValeurInitiale.nTaille() > 0)
            SetCAnyTexte(&m_clValeurInitiale, sValeurInitiale.pszGet());
        else
            m_clValeurInitiale = CAny();
        m_wFlagAncrage = static_cast<uint16_t>(wAncrage & 0x0FFF);
        if (m_bTabStop != bTabStop) CConteneurChamp::s_OrdreTabModifie();
        m_bTabStop = bTabStop;
        s_EtatModifie();
        m_bPrendFocus = bPrendFocus;
        m_dwLettreAppel = dwLettre;
        m_bDansVoletMaisExterne = bExterne;
        _SetTabOrder(nTabOrder);
        m_sNomGroupe.Transfert(sNomGroupe);
        _SetZOrder(nZOrder);
        m_nReserve1 = nReserve1;
        m_nReserve2 = nReserve2;
        SetTauxAncrage(anTaux[0], anTaux[1], anTaux[2], anTaux[3]);
        m_bMemoriseValeur = bMemorise;
        m_sChampModeleBase.Transfert(sModeleBase);
        m_sSourceLiaison.Transfert(sSourceLiaison);
        m_clFaaDesactive = clFaa;
        m_nReserve3 = nReserve3;
        m_nTauxParallaxeY = nParallaxeY;
        m_nTauxParallaxeHauteur = nParallaxeHauteur;
        m_nAncrageAuContenu = nAncrageContenu;
        m_bAccepteChangeGabaritExec = bAccepteGabarit;
    } catch (...) {
        // The container goes on after the record: the reader is put at its
        // announced end. A size that is negative or ends past the buffer
        // cannot be trusted: the reader goes to the buffer's end and the
        // record is reported damaged (10011). A size of 0 says nothing of
        // the end: the reader stays where the error left it.
        if (nTaille == 0) throw;
        const uint64_t nFin = uint64_t(nPosTaille) + uint64_t(uint32_t(nTaille));
        if (nTaille < 0 || nFin > clBuffer.nGetSize()) {
            const size_t nLu = clBuffer.nGetOffset() - nPosTaille;
            clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
            throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu > INT_MAX ? INT_MAX : nLu),
                                    static_cast<unsigned>(nTaille));
        }
        clBuffer.SeekNoResize(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
        throw;
    }
    _CopieStyleScrollbar();
}

void CChamp::_CopieStyleScrollbar() {
    if (m_pclAscenseurV) _vCopieStyleAscenceur(m_pclAscenseurV);
    if (m_pclAscenseurH) _vCopieStyleAscenceur(m_pclAscenseurH);
}

// ---------------------------------------------------------------------------
// Writing

void CChamp::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    if (clOptions.nMode != 1) clBuffer << static_cast<int32_t>(dwGetIdSerial());
    clBuffer << static_cast<int32_t>(VERSION_ENREG);
    const size_t nPosTaille = clBuffer.nGetOffset();
    clBuffer << int32_t{0};
    EcritStyle(m_pclStyle, clBuffer);
    CFenCommun::_vSerialize(clBuffer, clOptions);
    clBuffer << int32_t{0} << int32_t{0};
    clBuffer << m_sLibelle;
    clBuffer << static_cast<int32_t>(m_clPlans.nGetPlanPrincipal());
    // The initial value as its text, when it has a type.
    CTString sValeur;
    if (m_clValeurInitiale.nGetTypeCode() != 0) {
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(m_clValeurInitiale, &clTravail, &nOk);
        if (nOk && psz) sValeur.Set(psz);
    }
    clBuffer << sValeur;
    clBuffer << static_cast<uint16_t>(m_wFlagAncrage & 0x0FFF);
    m_clLienNQ.Serialise(clBuffer);
    clBuffer << m_bTabStop << m_bPrendFocus << m_dwLettreAppel << m_bDansVoletMaisExterne << m_nTabOrder;
    clBuffer << m_sNomGroupe;
    clBuffer << m_nZOrder;
    clBuffer << m_nReserve1 << m_nReserve2;
    clBuffer << m_nTauxAncrageDroite << m_nTauxAncrageLargeur << m_nTauxAncrageBas << m_nTauxAncrageHauteur;
    clBuffer << m_bMemoriseValeur;
    clBuffer << int32_t{0};
    clBuffer << m_sChampModeleBase;
    clBuffer << m_sSourceLiaison;
    m_clFaaDesactive.Serialize64Low(clBuffer);
    clBuffer << int32_t{0};  // no conditional formatting
    m_clPlans.Serialise(clBuffer);
    m_clVolets.Serialise(clBuffer);
    clBuffer << m_nReserve3 << m_nTauxParallaxeY << m_nTauxParallaxeHauteur;
    m_clFaaDesactive.SerializeAll(clBuffer);
    clBuffer << int32_t{0};  // no column anchoring
    clBuffer << m_nAncrageAuContenu;
    clBuffer << int32_t{0};
    clBuffer << m_bAccepteChangeGabaritExec;
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << static_cast<int32_t>(nFin - nPosTaille);
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// ---------------------------------------------------------------------------
// Copies into byte buffers

void CChamp::xToBuffer(CSimpleBuffer* pclSortie) {
    if (!pclSortie) return;
    CKVBuffer clBuffer;
    _vSerialize(clBuffer, COptionsSerializeObj{});
    CopieBufferCode(clBuffer, pclSortie);
}

void CChamp::xFromBuffer(const CSimpleBuffer* pclEntree) {
    if (!pclEntree) return;
    CKVBuffer clBuffer(*pclEntree);
    // The type id (not checked).
    if (clBuffer.nGetRemaining() < 4) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, 0, 4u);
    }
    clBuffer.Seek(4, CKVBuffer::eBUFFER_SEEK_DEBUT);
    // In edit mode a control that has a name keeps it (with its mapped
    // form): the name read is dropped.
    CTString sNom;
    const bool bGardeNom = bModeEdition() && pszGetName() && *pszGetName();
    if (bGardeNom) sNom.Set(pszGetName());
    COptionsDeserializeObj clOptions;
    clOptions.bCopie = true;
    try {
        _vDeserialize(clBuffer, clOptions);
    } catch (...) {
        if (bGardeNom) SetName(sNom.pszGet());
        throw;
    }
    if (bGardeNom) SetName(sNom.pszGet());
}

void CChamp::xStyleToBuffer(CSimpleBuffer* pclSortie) {
    if (!pclSortie) return;
    CKVBuffer clBuffer;
    clBuffer << static_cast<int32_t>(dwGetId());
    EcritStyle(m_pclStyle, clBuffer);
    _vStyleToBufferEdition(clBuffer);
    CopieBufferCode(clBuffer, pclSortie);
}

void CChamp::xStyleFromBuffer(CSimpleBuffer* pclEntree) {
    if (!pclEntree) return;
    CKVBuffer clBuffer(*pclEntree);
    if (clBuffer.nGetRemaining() < 4) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, 0, 4u);
    }
    clBuffer.Seek(4, CKVBuffer::eBUFFER_SEEK_DEBUT);
    if (!m_pclStyle) hResCreateStyle();
    if (CStyle* pclStyle = pclGetStyleModif()) pclStyle->DeSerialize(clBuffer);
    _StyleFromBufferEdition(clBuffer);
}

// ---------------------------------------------------------------------------
// The Style property

void CChamp::_vSauvePropStyle(CKVBuffer& clBuffer) { EcritStyle(m_pclStyle, clBuffer); }

bool CChamp::_vbChagePropStyle(CKVBuffer& clBuffer, int /*bPourAgencement*/) {
    if (!m_pclStyle) hResCreateStyle();
    CStyle* pclStyle = pclGetStyleModif();
    if (!pclStyle) return false;
    pclStyle->DeSerialize(clBuffer);
    return true;
}

void CChamp::xGet_PropStyle(CAny* pclResultat, const STProp* /*pstProp*/) {
    CKVBuffer clBuffer(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 256);
    clBuffer << static_cast<int32_t>(nGetIDObjet());
    _vSauvePropStyle(clBuffer);
    clBuffer.__CodeBuffer();
    pclResultat->__SetType(ANYTYPE_KLBIN);
    if (clBuffer.nGetSize() > 0) pclResultat->SetValue(clBuffer.pbyGetData(), static_cast<TAILLEANY>(clBuffer.nGetSize()));
}

void CChamp::xSet_PropStyle(const CAny& clValeur, const STProp* /*pstProp*/) { _SetPropStyle(clValeur, 0); }

void CChamp::SetPropStylePourAgencement(const CAny& clValeur) { _SetPropStyle(clValeur, 1); }

void CChamp::_SetPropStyle(const CAny& clValeur, int bPourAgencement) {
    // A binary value whose bytes are there.
    TAILLEANY nOctets = 0;
    const void* pOctets = nullptr;
    if (clValeur.nGetTypeCode() != ANYTYPE_KLBIN || clValeur.bIsNull() || clValeur.nGetDataSize(&nOctets) != 0 ||
        nOctets <= 0 || clValeur.nGetDataAdr(&pOctets) != 0 || !pOctets)
        throw _CXErrorModule<1>(nERREUR_STYLE);
    // Packed with method 1 from the first byte.
    CKVBuffer clBuffer;
    clBuffer.SetAll(pOctets, static_cast<size_t>(nOctets));
    clBuffer.DefineFirstCodedByte(0);
    clBuffer.ChangePackMethod(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, true);
    bool bDepacke = false;
    try {
        bDepacke = clBuffer.SetPackMethod(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE);
    } catch (const CXError&) {
        bDepacke = false;
    }
    if (!bDepacke) throw _CXErrorModule<1>(nERREUR_STYLE);
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    if (clBuffer.nGetRemaining() < 4) throw _CXErrorModule<1>(nERREUR_STYLE);
    int32_t nType = 0;
    clBuffer >> nType;
    if (nType != nGetIDObjet()) throw _CXErrorModule<1>(nERREUR_STYLE);

    if (!m_pclStyle) hResCreateStyle();
    if (!m_pclStyle) throw _CXErrorModule<1>(nERREUR_STYLE);
    // The style as it is, to be put back when the new record cannot be
    // read: a record refused half-way would otherwise leave a style made of
    // both.
    CKVBuffer clAvant;
    _vSauvePropStyle(clAvant);
    CCadreLibelle& clCadre = m_pclStyle->clGetCadreLibelle();
    const int nLargeurCadre = clCadre.nGetProp_LargeurCadre();
    bool bLu = false;
    try {
        bLu = _vbChagePropStyle(clBuffer, bPourAgencement);
    } catch (const CXError&) {
        bLu = false;
    }
    if (!bLu) {
        clAvant.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        _vbChagePropStyle(clAvant, bPourAgencement);
        m_pclStyle->clGetCadreLibelle().SetProp_LargeurCadre(nLargeurCadre);
        throw _CXErrorModule<1>(nERREUR_STYLE);
    }
    m_pclStyle->clGetCadreLibelle().SetProp_LargeurCadre(nLargeurCadre);

    if (!pGetFenetre()) return;
    m_pclStyle->Init(this);
    if (bPourAgencement || !vbDansFIPourDessinVue()) {
        Invalidate(nullptr, 1);
        if (!bPourAgencement) {
            MAJZoneNC();
            InvalidateNC();
        }
    } else {
        onModifStyle();
        InvalidateNC();
        MAJZoneNC();
        m_pclStyle->vRechargeImageStyle();
    }
}
