/*
 * Implements an internal-window control: its creation in destination or source mode, its binary
 * record, and the properties that either answer from its own members or are passed on to the host
 * window or a base class. The two modes share one class and one record layout, but only a source
 * record carries the inner controls. Writing and reading must follow the same field order. Each
 * size field counts bytes from its own start, which lets a reader bound what it reads and move to
 * the record's end on a failure. The optional table of layouts refers to the inner controls, so it
 * is read after them and deleted after they have left the container.
 */
#include "gui/controles/ChampFenetreInterne.h"

#include <algorithm>

#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/serial/KVBuffer.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/controles/ControleurChampFenetreInterne_QT.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
// Setting BalayageActif on a control that does not swipe.
constexpr int ERR_BALAYAGE_SANS_SWIPE = 10486;
}  // namespace

// The two entry points differ only in the static creator they forward to, which settles whether
// the new control is a destination or a source.
int32_t OBJ_hResCreateInstanceFenetreInterneDest(void** ppObjet) {
    return CChampFenetreInterne::hResCreateInstanceDestination(ppObjet);
}
int32_t OBJ_hResCreateInstanceFenetreInterneSource(void** ppObjet) {
    return CChampFenetreInterne::hResCreateInstanceSource(ppObjet);
}

CChampFenetreInterne::CChampFenetreInterne() = default;

int32_t CChampFenetreInterne::hResCreateInstanceDestination(void** ppObjet) {
    return hResCreeChamp<CChampFenetreInterne>(ppObjet);
}

// Creates the same object as the destination creator, then switches it to source mode. The flag is
// set only when creation gave a non-negative result and an object; the creation result is returned
// unchanged either way.
int32_t CChampFenetreInterne::hResCreateInstanceSource(void** ppObjet) {
    const int32_t hr = hResCreeChamp<CChampFenetreInterne>(ppObjet);
    if (hr >= 0 && *ppObjet) {
        // The void pointer is read back as a CObjet pointer, so the creator must have stored
        // exactly that type. With several base classes, the dynamic cast is what finds the right
        // address of the control.
        auto* pcl = dynamic_cast<CChampFenetreInterne*>(static_cast<CObjet*>(*ppObjet));
        if (pcl) pcl->m_bModeSource = 1;
    }
    return hr;
}

CChampFenetreInterne::~CChampFenetreInterne() {
    // The source window first (its controls were taken over by this
    // control's container, which holds its own references on them).
    if (CFenPrincipale* pcl = m_pclFenBase) {
        // The member is cleared before the release, so code that the release may run finds no
        // source window in this control.
        m_pclFenBase = nullptr;
        pcl->nRelease();
    }
    delete m_pclErreurChargement;
    m_pclErreurChargement = nullptr;
    // The layouts refer to the inner controls: they go after the children
    // leave the container but before the bases end.
    _VideTout(1);
    delete m_pclTableAgencement;
    m_pclTableAgencement = nullptr;
}

// A new controller is made on each call, and only for type 3; callers get null for other types.
CControleurBase* CChampFenetreInterne::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampFenetreInterne_QT(this) : nullptr;
}

// ---------------------------------------------------------------------------
// Record

void CChampFenetreInterne::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    // Calls the plain control's version on purpose: the joined control and container class would
    // also write the container's controls, which here belong in the record only in source mode,
    // inside the block written next.
    CChamp::_vSerialize(clBuffer, clOptions);
    SerialiseFenetreInterne(clBuffer);
}

void CChampFenetreInterne::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    xDeserialiseFenetreInterne(clBuffer);
}

void CChampFenetreInterne::SerialiseFenetreInterne(CKVBuffer& clBuffer) {
    clBuffer << VERSION_FI_ECRITE << m_bModeSource << m_sNomFenBase << m_bContexteIndependant;
    // The size is not known yet, so its position is kept and a zero is written to be patched at
    // the end. The version, mode, name and context flag come before it and are not counted.
    const size_t nPosTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t{0};
    if (m_bModeSource) SerializeConteneur(clBuffer, COptionsSerializeConteneur{});
    clBuffer << m_bAppliqueGabarit << static_cast<int32_t>(bAscenceurAuto() ? 1 : 0) << m_dwMotA;
    clBuffer << m_bSwipe << m_nNbElemSwipe;
    clBuffer << sGetFichierParcouru() << sGetRubriqueParcourue();
    clBuffer << static_cast<int32_t>(eGetModeAccesDonnees()) << m_bPositionneSurEnregALInit;
    clBuffer << static_cast<int32_t>(bGetUniteMultiplateforme() ? 1 : 0);
    // The layouts block: its byte count from its own start, patched.
    const size_t nPosBloc = clBuffer.nGetOffset();
    // An empty table is recorded like a missing one, so reading it back creates no table.
    const bool bTable = m_pclTableAgencement && !m_pclTableAgencement->bEstvide();
    clBuffer << uint32_t{0} << static_cast<int32_t>(bTable ? 1 : 0);
    if (bTable) m_pclTableAgencement->SerialiseTabAgc(clBuffer);
    // Goes back to the field, writes the distance from the field's start to the current end, then
    // returns to the end so that later writes still append. A field at offset 40 with the end at
    // 140 receives 100, its own four bytes included.
    auto Patche = [&](size_t nPos) {
        const size_t nFin = clBuffer.nGetOffset();
        clBuffer.Seek(static_cast<long>(nPos), CKVBuffer::eBUFFER_SEEK_DEBUT);
        clBuffer << static_cast<uint32_t>(nFin - nPos);
        clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    };
    // Patched before the last two fields are written, so the block's count covers the layouts
    // alone, while the record's count also covers those fields.
    Patche(nPosBloc);
    clBuffer << m_bBalayageVertical << m_dwMotB;
    Patche(nPosTaille);
}

void CChampFenetreInterne::xDeserialiseFenetreInterne(CKVBuffer& clBuffer) {
    // The version decides which fields exist. Each test of the form "greater than n" reads what
    // records carry from n + 1 on, so fields can only be added at the end of the sequence.
    const unsigned dwVersion = xdwGetCheckVersion(clBuffer, VERSION_FI_MIN, VERSION_FI_MAX);
    // The record's end: the buffer's until the size field says otherwise.
    size_t nFin = clBuffer.nGetSize();
    auto AuBout = [&]() { clBuffer.SeekNoResize(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT); };
    auto Endommage = [&](size_t nDebut, unsigned nAnnonce) {
        // The count of bytes read is taken before the buffer moves to the record's end, since the
        // move would falsify it. The error is returned, not thrown, so each caller throws it
        // itself.
        const size_t nLu = clBuffer.nGetOffset() - nDebut;
        AuBout();
        return _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), nAnnonce);
    };
    const size_t nDebut = clBuffer.nGetOffset();
    auto Lit = [&]() {
        int32_t n = 0;
        // The bound is tested before the read, so a field never crosses the record's end: with the
        // end at 100 and the position at 97, 101 exceeds 100 and the record is refused.
        if (clBuffer.nGetOffset() + 4 > nFin || !clBuffer.Get(&n, 4)) throw Endommage(nDebut, 4u);
        return n;
    };

    const int32_t bModeSource = Lit();
    CTString sNom;
    if (!bDeserialiseStrCurrentCP(clBuffer, sNom)) throw Endommage(nDebut, 1u);
    int32_t bContexte = 0;
    size_t nPosTaille = 0;
    uint32_t nTaille = 0;
    if (dwVersion > 900) {
        bContexte = Lit();
        nPosTaille = clBuffer.nGetOffset();
        nTaille = static_cast<uint32_t>(Lit());
        // Zero means an unknown size: the buffer's end stays the limit and the final size check is
        // skipped. With the field at 40 and a size of 100 the record ends at 140; in a buffer of
        // 120 bytes it is refused. The sum is made in 64 bits so that it cannot wrap.
        if (nTaille != 0) {
            // A size below its own field or past the data cannot be the
            // record's: nothing after it can be trusted.
            if (nTaille < 4 || uint64_t(nPosTaille) + nTaille > clBuffer.nGetSize()) {
                const size_t nReste = clBuffer.nGetSize() - nPosTaille;
                clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
                throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nReste), nTaille);
            }
            nFin = nPosTaille + nTaille;
        }
    }
    // These three are stored only once the header has been read and its size accepted, so a
    // damaged header leaves them as they were.
    m_bModeSource = bModeSource ? 1 : 0;
    m_sNomFenBase = sNom;
    m_bContexteIndependant = bContexte ? 1 : 0;

    if (bModeSource) {
        try {
            // The container reads without knowing the record's end, so the position is compared
            // with that end afterwards. If it throws, the buffer is first moved to the record's
            // end and the error goes on to the caller.
            xDeserialiseConteneur(clBuffer, 0, COptionsDeserializeConteneur{});
        } catch (...) {
            AuBout();
            throw;
        }
        if (clBuffer.nGetOffset() > nFin) throw Endommage(nPosTaille, nTaille);
    }
    // Each local starts from the control's current value, so a field absent from an older record
    // keeps it. A version 905 record, for example, supplies everything up to the two strings and
    // leaves the data-access mode and what follows unchanged.
    int32_t bGabarit = m_bAppliqueGabarit, bAscAuto = bAscenceurAuto() ? 1 : 0, nMotA = static_cast<int32_t>(m_dwMotA);
    int32_t bSwipe = m_bSwipe, nNbSwipe = m_nNbElemSwipe;
    CTString sFichier = sGetFichierParcouru(), sRubrique = sGetRubriqueParcourue();
    int32_t eMode = eGetModeAccesDonnees(), bPosEnreg = m_bPositionneSurEnregALInit;
    int32_t bUnite = bGetUniteMultiplateforme() ? 1 : 0, bVertical = m_bBalayageVertical;
    int32_t nMotB = static_cast<int32_t>(m_dwMotB);
    if (dwVersion > 901) {
        bGabarit = Lit();
        bAscAuto = Lit();
    }
    if (dwVersion > 902) nMotA = Lit();
    if (dwVersion > 903) {
        bSwipe = Lit();
        nNbSwipe = Lit();
    }
    if (dwVersion > 904) {
        // The string reader is not given the record's end, so the position is checked once both
        // strings are read.
        if (!bDeserialiseStrCurrentCP(clBuffer, sFichier) || !bDeserialiseStrCurrentCP(clBuffer, sRubrique) ||
            clBuffer.nGetOffset() > nFin)
            throw Endommage(nDebut, nTaille ? nTaille : 1u);
    }
    if (dwVersion > 905) eMode = Lit();
    // Version 907 carries nothing between the data-access mode and the
    // multiplatform units: the position flag starts at 908.
    if (dwVersion > 907) bPosEnreg = Lit();
    if (dwVersion > 908) bUnite = Lit();
    // Unlike the fields around it, this block goes straight into the control's table rather than
    // into a local.
    if (dwVersion > 909) _xLitBlocAgencements(clBuffer, nFin);
    if (dwVersion > 910) bVertical = Lit();
    if (dwVersion > 911) nMotB = Lit();

    // The values are applied only after the last field was read, so an error in the reads above
    // leaves these members untouched.
    m_bAppliqueGabarit = bGabarit ? 1 : 0;
    SetAscenceurAutoActif(bAscAuto != 0);
    m_dwMotA = static_cast<uint32_t>(nMotA);
    m_bSwipe = bSwipe ? 1 : 0;
    m_nNbElemSwipe = nNbSwipe;
    {
        CAny cl;
        // The two names go through the property setters, which take a CAny, instead of being
        // stored directly. The qualified calls run the super-control's versions even if a derived
        // class overrides them.
        SetCAnyTexte(&cl, sFichier.pszGet());
        CSuperChamp::xSet_PropFichierParcouru(cl, nullptr);
        SetCAnyTexte(&cl, sRubrique.pszGet());
        CSuperChamp::xSet_PropRubriqueParcourue(cl, nullptr);
    }
    SetModeAccesDonnees(eMode);
    m_bPositionneSurEnregALInit = bPosEnreg ? 1 : 0;
    SetUniteMultiplateforme(bUnite);
    m_bBalayageVertical = bVertical ? 1 : 0;
    m_dwMotB = static_cast<uint32_t>(nMotB);

    // Older source-mode records predate the stored background: they show
    // what lies behind them.
    if (dwVersion < 907 && bModeSource) vSetPropCouleurFond(CCouleur::Transparent.nGetValeur());
    // A destination keeps its own id for its own codes.
    if (!bModeSource) m_qwIDDestination = qwGetID();
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), nTaille);
}

void CChampFenetreInterne::_xLitBlocAgencements(CKVBuffer& clBuffer, size_t nFin) {
    const size_t nDebutBloc = clBuffer.nGetOffset();
    auto Endommage = [&](unsigned nAnnonce) {
        const size_t nLu = clBuffer.nGetOffset() - nDebutBloc;
        clBuffer.SeekNoResize(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
        return _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), nAnnonce);
    };
    // The header is eight bytes, the byte count and the table flag. Checking both at once is what
    // allows the two reads below to go without their own tests.
    if (nDebutBloc + 8 > nFin) throw Endommage(8u);
    uint32_t nTailleBloc = 0;
    int32_t bTable = 0;
    clBuffer.Get(&nTailleBloc, 4);
    clBuffer.Get(&bTable, 4);
    // The block's byte count is bounded by what is left of the record.
    if (nTailleBloc != 0 && (nTailleBloc < 8 || uint64_t(nDebutBloc) + nTailleBloc > nFin)) throw Endommage(nTailleBloc);
    // Without a table the block is just its header. A table the control already holds is kept as
    // it is.
    if (!bTable) {
        if (nTailleBloc != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebutBloc), nTailleBloc);
        return;
    }
    // The table is read from the block's own bytes (or what is left of the
    // record for a block of unknown size): it cannot read past them.
    const size_t nFinBloc = nTailleBloc != 0 ? nDebutBloc + nTailleBloc : nFin;
    CKVBuffer clBloc;
    // For a block at 200 with a count of 60, the header ends at 208 and the table gets the 52
    // bytes up to 260.
    clBloc.SetAll(clBuffer.pbyGetPosition(), nFinBloc - clBuffer.nGetOffset());
    clBloc.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    // Remembers whether the table is created here: on a failed read only such a table is deleted,
    // while one that existed before stays in place.
    const bool bNouvelle = !m_pclTableAgencement;
    if (bNouvelle) m_pclTableAgencement = new CTableAgencement(this);
    try {
        m_pclTableAgencement->DeserialiseTabAgc(clBloc);
    } catch (...) {
        if (bNouvelle) {
            delete m_pclTableAgencement;
            m_pclTableAgencement = nullptr;
        }
        clBuffer.SeekNoResize(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
        throw;
    }
    // Reading the table moved only the inner buffer, so the outer one is advanced by the bytes the
    // table really consumed; the size check below relies on this position.
    clBuffer.SeekNoResize(static_cast<long>(clBuffer.nGetOffset() + clBloc.nGetOffset()), CKVBuffer::eBUFFER_SEEK_DEBUT);
    m_pclTableAgencement->RestaurePtrChampFromQID();
    if (nTailleBloc != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebutBloc), nTailleBloc);
}

void CChampFenetreInterne::vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) {
    // In source mode the rectangle is left whole: no frame is taken off it.
    if (m_bModeSource) return;
    CSuperChamp::vReduitDesDimentionsDuCadreEx(clDessin, prc, nOptions);
}

// ---------------------------------------------------------------------------
// Style

int CChampFenetreInterne::hResCreateStyle() {
    // The old style is deleted before the member is overwritten, so the method can be called again
    // on a control that already has one.
    DeleteStyle();
    m_pclStyle = new CStyleIFrame(piGetContextePolice());
    return 0;
}

// ---------------------------------------------------------------------------
// Properties

void CChampFenetreInterne::xGet_PropFenetreSource(CAny* pclResultat, const STProp*) {
    // While the loading code runs, the name comes from the source window itself; at other times,
    // or without that window, it is the stored name.
    if (m_bCodeChargementEnCours && m_pclFenBase) {
        SetCAnyTexte(pclResultat, m_pclFenBase->clGetNomStandard().pszGet());
        return;
    }
    SetCAnyTexte(pclResultat, m_sNomFenBase.pszGet());
}

void CChampFenetreInterne::xSet_PropFenetreSource(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    int nOk = 0;
    // The working value must live as long as the text pointer, which may refer to it. A value that
    // gives no text is passed on as an empty name.
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    // The replacement's errors stay with it: the property raises none.
    _CXErrorModule<1> clErreur;
    bChangeFenBaseExec(psz ? psz : L"", nullptr, nullptr, &clErreur);
}

void CChampFenetreInterne::xGet_PropPlan(CAny* pclResultat, const STProp* pstProp) {
    CFenPrincipale* pclHote = pclGetFenPrincipale();
    // Without a host window, or while it is being edited, the plane is the one the control sits
    // on; otherwise it is the plane shown by the internal window. The setter makes the same test,
    // so both act on the same plane.
    if (!pclHote || pclHote->bModeEdition()) {
        CChamp::xGet_PropPlan(pclResultat, pstProp);
        return;
    }
    SetCAnyEntier(pclResultat, nGetPlanFenetreInterne());
}

void CChampFenetreInterne::xSet_PropPlan(const CAny& clValeur, const STProp* pstProp) {
    CFenPrincipale* pclHote = pclGetFenPrincipale();
    if (!pclHote || pclHote->bModeEdition()) {
        CChamp::xSet_PropPlan(clValeur, pstProp);
        return;
    }
    SetPlanFenetreInterne(nGetINTFromCAny(clValeur));
}

void CChampFenetreInterne::xGet_PropValeurRenvoyee(CAny* pclResultat, const STProp* pstProp) {
    CFenPrincipale* pclHote = pclGetFenPrincipale();
    // The returned value belongs to the host window, so the control must support an internal
    // window and have a host; otherwise the property is reported as not implemented. The setter
    // keeps the same rule.
    if (!bEstSupportFenetreInterne() || !pclHote) throw CXPropNomImplemente{};
    pclHote->xGet_PropValeurRenvoyee(pclResultat, pstProp);
}

void CChampFenetreInterne::xSet_PropValeurRenvoyee(const CAny& clValeur, const STProp* pstProp) {
    CFenPrincipale* pclHote = pclGetFenPrincipale();
    if (!bEstSupportFenetreInterne() || !pclHote) throw CXPropNomImplemente{};
    pclHote->xSet_PropValeurRenvoyee(clValeur, pstProp);
}

void CChampFenetreInterne::xGet_PropBalayageActif(CAny* pclResultat, const STProp*) {
    // A control that does not swipe reads as 0 whatever the stored flag holds.
    SetCAnyEntier(pclResultat, m_bSwipe ? m_bBalayageActif : 0);
}

void CChampFenetreInterne::xSet_PropBalayageActif(const CAny& clValeur, const STProp*) {
    const int n = bGetBOOLFromCAny(clValeur) ? 1 : 0;
    if (m_bSwipe) {
        m_bBalayageActif = n;
        return;
    }
    // Without swiping, turning it off is accepted and changes nothing; only turning it on raises
    // the error.
    if (n != 0) throw _CXErrorModule<1>(ERR_BALAYAGE_SANS_SWIPE);
}

void CChampFenetreInterne::xGet_PropBalayageVertical(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bBalayageVertical != 0);
}

void CChampFenetreInterne::xSet_PropBalayageVertical(const CAny& clValeur, const STProp*) {
    // Accepted whether or not the control swipes, unlike the active flag.
    m_bBalayageVertical = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CChampFenetreInterne::xGet_PropCouleurTexteAutomatique(CAny* pclResultat, const STProp* pstProp) {
    CSuperChamp::xGet_PropCouleurTexteAutomatique(pclResultat, pstProp);
}

void CChampFenetreInterne::xSet_PropCouleurTexteAutomatique(const CAny& clValeur, const STProp* pstProp) {
    CSuperChamp::xSet_PropCouleurTexteAutomatique(clValeur, pstProp);
}

void CChampFenetreInterne::xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) {
    // The name exists on both the control and the window side; the qualified call chooses the
    // window side, and the getter below makes the same choice so that the two agree.
    CFenCommun::xSet_PropVisible(clValeur, pstProp);
}

bool CChampFenetreInterne::vbGetProp_Visible() { return CFenCommun::vbGetProp_Visible(); }

// ---------------------------------------------------------------------------
// Layout destination defaults

// (The other operations of the layout destination: ChampFenetreInterneTaille.cpp.)
// The control itself for any of its ids, else the first inner control, at
// any depth, of that id.
CObjetAPCodeOBJ* CChampFenetreInterne::vpclGetObjetAPCodeFromQWID_IDA(uint64_t qwID) {
    // The control's own ids are tested first, so an inner control sharing one of them is never
    // returned.
    if (vbMemeQWID(qwID)) return this;
    for (int i = 0, n = nGetNbChampTotal(); i < n; ++i) {
        CChamp* pcl = pclGetChampProfondeur(i);
        if (pcl && pcl->qwGetID() == qwID) return pcl;
    }
    return nullptr;
}
