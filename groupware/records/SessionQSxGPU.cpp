/*
 * Turns the session record into length-marked bytes and back, so that login state outlives one
 * page request. Writing and reading mirror each other field by field: a field added on one side
 * must be added at the same place on the other, with a higher nVERSION and a version test in the
 * reader. Reading fills the members directly, and RAZ wipes them when it fails partway, so no
 * half-read record remains.
 */
#include "groupware/records/SessionQSxGPU.h"

#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/serial/KVBufferMark.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/kldstr.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/records/LectureGPU.h"

void CSessionQSxGPU::RAZ() {
    m_sAdresseDemandee.Vide();
    m_sUtilisateur.Vide();
    m_sMotPasse.Vide();
    m_bConnecte = m_bSuperviseur = m_nDernierResultat = m_nLangue = 0;
    m_bSansMotPasse = m_bBaseInitialisee = m_bConnexion = 0;
    m_sConnexion.Vide();
    m_sUtilisateurCnx.Vide();
    m_sMotPasseCnx.Vide();
    m_sServeur.Vide();
    m_sBase.Vide();
    m_sFournisseur.Vide();
    m_nAcces = 0;
    m_sInfosEtendues.Vide();
    m_nOptionsCnx = 0;
    m_nOptionsCnxSupp = 0;
}

bool CSessionQSxGPU::vbGetDonnees(CSimpleBuffer& out) const {
    CKVBufferMark cl(0, 1024);
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(cl);
    cl << nVERSION;
    cl << m_sAdresseDemandee << m_sUtilisateur;
    cl << m_nDernierResultat << m_bConnecte << m_bSuperviseur;
    // The password field stays in the format, always empty.
    cl << CTString();
    cl << m_nLangue << m_bSansMotPasse << m_bBaseInitialisee;
    // The connection fields sit in their own marked section inside the outer one, so the inner
    // mark must be closed first.
    const size_t nDebutCnx = CKVBufferMark::s_dwWriteBeginMark(cl);
    // This zero holds a place in the layout; _xLit reads one integer here and drops it.
    cl << static_cast<int32_t>(0) << m_bConnexion;
    cl << m_sConnexion << m_sUtilisateurCnx << m_sMotPasseCnx << m_sServeur << m_sBase << m_sFournisseur;
    cl << m_nAcces << m_sInfosEtendues << m_nOptionsCnx << m_nOptionsCnxSupp;
    CKVBufferMark::s_WriteEndMark(cl, nDebutCnx);
    CKVBufferMark::s_WriteEndMark(cl, nDebut);
    cl.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    out.CopyBuffer(cl.pbyGetData(), cl.nGetSize());
    return true;
}

void CSessionQSxGPU::_xLit(CKVBuffer& cl) {
    CLectureGPU lu(cl);
    const size_t nFin = lu.nDebutSection();
    const int32_t v = lu.nEntier();
    // Versions run from 0 to nVERSION. A negative one must be refused too, since it would fail
    // every version test below and pass for an old record.
    if (v < 0 || v > nVERSION) lu.xEndommage(L"unknown session record version");
    m_sAdresseDemandee = lu.sTexte();
    m_sUtilisateur = lu.sTexte();
    m_nDernierResultat = lu.nEntier();
    m_bConnecte = lu.nEntier();
    m_bSuperviseur = lu.nEntier();
    // A password written by an older writer is read past and dropped.
    if (v >= 1) static_cast<void>(lu.sTexte());
    // Each test admits the fields of one more version: a version 2 record sets the language and
    // leaves the flags and the connection fields as they were before the call.
    if (v >= 2) m_nLangue = lu.nEntier();
    if (v >= 3) m_bSansMotPasse = lu.nEntier();
    if (v >= 4) m_bBaseInitialisee = lu.nEntier();
    if (v >= 5) {
        const size_t nFinCnx = lu.nDebutSection();
        static_cast<void>(lu.nEntier());
        m_bConnexion = lu.nEntier();
        m_sConnexion = lu.sTexte();
        m_sUtilisateurCnx = lu.sTexte();
        m_sMotPasseCnx = lu.sTexte();
        m_sServeur = lu.sTexte();
        m_sBase = lu.sTexte();
        m_sFournisseur = lu.sTexte();
        m_nAcces = lu.nEntier();
        m_sInfosEtendues = lu.sTexte();
        m_nOptionsCnx = static_cast<uint32_t>(lu.nEntier());
        m_nOptionsCnxSupp = lu.nEntier();
        lu.FinSection(nFinCnx);
    }
    lu.FinSection(nFin);
    // Bytes left over after the outer section make the whole record refused.
    lu.FinDonnees();
}

bool CSessionQSxGPU::vbSetDonnees(const CSimpleBuffer& in, CXError& clErreur) {
    try {
        CKVBuffer cl(in);
        _xLit(cl);
        return true;
    } catch (const CDonneesEndommageesGPU&) {
        clErreur.SetUserError(&gstMyModuleInfo2, KVERR_ENREGISTREMENT_ENDOMMAGE);
    } catch (const CXError& e) {
        clErreur.Copy(e);
    }
    RAZ();
    return false;
}

void CSessionQSxGPU::vGetContexte(CXYString<wchar_t>& sNom, int32_t& nType) const {
    sNom = CXYString<wchar_t>();
    nType = nTYPE_CONTEXTE;
}

void CSessionQSxGPU::vGetNomCompletSansContexte(CXYString<wchar_t>& sNom) const { sNom = CXYString<wchar_t>(L"KVGPU"); }

void CSessionQSxGPU::vGetNomPourErreur(CXYString<wchar_t>& sNom) const {
    sNom = CXYString<wchar_t>();
    DLLRES_bLoadString(&gstMyModuleInfo2, GPUMSG_NOM_SESSION, &sNom, 0);
}
