// Calls of language procedures from SQL.
#include "sql/langage/KLFunction.h"

#include <vector>

#include "base/abi/INQUtil.h"
#include "base/abi/IResolveurKL.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/IVM.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/SQLManager.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpColonne.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/VMRef.h"
#include "sql/types/GetType.h"

namespace {

// Diagnostics of the check.
constexpr int ERREUR_SANS_RESULTAT = 31;  // %1 procedure
constexpr int ERREUR_RESOLUTION = 33;     // %1 procedure, %2 the language's message
// The message put first in the error of a procedure that failed: %1 the
// call's SQL text.
constexpr unsigned MSG_ERREUR_APPEL = 8703;
// The detail of error 33 for a call with too many arguments: %1 the limit.
constexpr unsigned MSG_TROP_ARGUMENTS = 3029;

struct STRemplacement {
    int nComposante;
    int nFonction;
    const wchar_t* pszSQL;
};
// The language's functions that SQL has a function of its own for.
constexpr STRemplacement gtabRemplacements[] = {
    {0, 27, L"RIGHT"},      {0, 29, L"LEFT"},     {0, 32, L"UPPER"},  {0, 33, L"SUBSTRING"},
    {0, 34, L"LOWER"},      {0, 36, L"POSITION"}, {0, 37, L"REPLACE"}, {0, 40, L"TRIM"},
    {0, 41, L"CHARACTER_LENGTH"},
    {3, 0, L"ABS"},         {3, 1, L"EXP"},       {3, 2, L"ROUND"},   {3, 4, L"FLOOR"},
    {3, 5, L"POWER"},       {3, 6, L"SQRT"},      {3, 7, L"LN"},      {3, 8, L"LOG10"},
    {3, 9, L"COS"},         {3, 10, L"SIN"},      {3, 11, L"TAN"},    {3, 13, L"ASIN"},
    {3, 14, L"ACOS"},       {3, 15, L"ATAN"},     {3, 73, L"ATAN2"},
    {8, 219, L"GREATEST"},  {8, 220, L"LEAST"},
};

// Clears the busy mark however the call ends.
struct SFinAppel {
    int32_t& b;
    ~SFinAppel() { b = 0; }
};

}  // namespace

void CompleteErreurMoteur(CXError& clErreur, bool bDuMoteur) {
    if (!bDuMoteur) clErreur.SetUserError(&gstMyModuleInfo28, SQLERR_NON_DISPONIBLE);
    else if (!clErreur.bEstErreur()) clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
}

const wchar_t* pszGetFonctionSQLRemplacante(int nComposante, int nFonction) {
    for (const STRemplacement& st : gtabRemplacements)
        if (st.nComposante == nComposante && st.nFonction == nFonction) return st.pszSQL;
    return nullptr;
}

CKLFunction::CKLFunction(const wchar_t* pszNom, CParameterList* pclArguments, ICommandeForOp* piRequete)
    : CGenericFunction(OPPROCEDUREKL, pszNom, pclArguments, piRequete) {}

CKLFunction::CKLFunction() = default;

CKLFunction::~CKLFunction() { _SetVMRef(nullptr); }

void CKLFunction::_SetVMRef(IVMRef* piVMRef) {
    if (piVMRef == m_piVMRef) return;
    if (piVMRef) piVMRef->AddRef();
    if (m_piVMRef) m_piVMRef->dwRelease();
    m_piVMRef = piVMRef;
}

bool CKLFunction::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L" KL.");
    ps->nConcat(m_sNom.pszGet() ? m_sNom.pszGet() : L"");
    return _bGetSQLParameter(ps, piCible, clFlags);
}

void CKLFunction::_CalculeType(uint16_t wTypeKL) {
    if (wTypeKL == 0 || wTypeKL == TYPEKL_CONVOYEUR || wTypeKL == 31) return;
    int e = CGetType::klGetNQTypeFromKLType(wTypeKL);
    int nTaille = 8;
    switch (e) {
        case 3: case 8: case 9: nTaille = 2; break;
        case 4: case 12: case 36: case 37: nTaille = 1; break;
        case 5: case 6: case 11: case 26: case 33: case 38: nTaille = 4; break;
        case 7: case 13: case 14: case 24: case 25: case 27: case 34: case 35: nTaille = 8; break;
        case 10: nTaille = 6; break;
        case 17: nTaille = 10; break;
        case 39: case 40: e = 40; break;
        default: e = 29; break;
    }
    m_eTypeNQ = static_cast<eNQTYPES>(e);
    m_nTaille = nTaille;
    m_wTypeKL = CGetType::wGetKLTypeFromNQType(m_eTypeNQ);
}

bool CKLFunction::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    ICommandeForOp* piRequete = pclGetRequete();
    if (piRequete && piRequete->vbExecuteOnNexquilServer()) return true;
    if (m_piVMRef) return true;
    if (!CGenericFunction::bVerifie(pclCorrecteur, nMode)) return false;
    m_clCompat = piRequete ? piRequete->vclGetCompatAnsiUnicode() : CCompatAnsiUnicode();
    CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    const tagRECT stPosition = clGetPosition().stGetPosition();
    const wchar_t* pszNom = m_sNom.pszGet() ? m_sNom.pszGet() : L"";

    m_clErreur.RAZ();
    INQUtil* piUtil = CSQLManager::ms_piNQUtil;
    IResolveurKL* piResolveur = piUtil ? piUtil->vpiGetResolveurKL(&m_clErreur) : nullptr;
    if (!piResolveur) {
        CompleteErreurMoteur(m_clErreur, piUtil != nullptr);
        if (pclErreurs) pclErreurs->bLeveErreur(&m_clErreur, stPosition);
        return false;
    }

    const int nArguments = m_pclArguments ? m_pclArguments->nGetNbElement() : 0;
    // The descriptor holds 11 argument types: a longer call is refused before
    // it is filled.
    if (nArguments > NB_ARGUMENT_MAX) {
        CXYString<wchar_t> sDetail;
        DLLRES_bLoadString(&gstMyModuleInfo28, MSG_TROP_ARGUMENTS, &sDetail,
                           CInformationModule::s_nGetLangueFramework());
        CXYString<wchar_t> sMessage;
        sMessage.nPrintf(sDetail.pszGet() ? sDetail.pszGet() : L"%d", NB_ARGUMENT_MAX);
        if (pclErreurs)
            pclErreurs->bLeveErreur(ERREUR_RESOLUTION, stPosition, pszNom, sMessage.pszGet() ? sMessage.pszGet() : L"");
        return false;
    }

    STAppelProcedureKL st{};
    st.nTaille = sizeof(STAppelProcedureKL);
    st.pszNom = pszNom;
    st.nNbArgument = static_cast<uint32_t>(nArguments);
    for (int i = 0; i < nArguments; ++i) {
        COpExpression* pcl = m_pclArguments->pclGetElement(i);
        if (!pcl) continue;
        st.tabTypeArgument[i] = pcl->eGetOp() == OPPARAM ? TYPEKL_CONVOYEUR : pcl->vwGetKLType(pclCorrecteur);
    }
    st.wTypeResultat = 0;
    st.nComposante = st.nFonction = st.nSyntaxe = -1;
    st.pszMessage = nullptr;
    st.dwFlags = 0;
    st.bCompatibiliteAnsi = (m_clCompat.nGetMode() == 1 || m_clCompat.nGetMode() == 2) ? 1 : 0;

    const bool bResolu = piResolveur->vbResout(&st);
    if (!bResolu) {
        if (pclErreurs)
            pclErreurs->bLeveErreur(ERREUR_RESOLUTION, stPosition, pszNom, st.pszMessage ? st.pszMessage : L"");
    }
    // Whatever the answer, a message the resolver wrote goes back to it.
    if (st.pszMessage) piResolveur->vLibereMessage(st.pszMessage);
    if (!bResolu) return false;
    if (st.wTypeResultat == 0) {
        if (pclErreurs) pclErreurs->bLeveErreur(ERREUR_SANS_RESULTAT, stPosition, pszNom);
        return false;
    }

    m_wTypeResultat = st.wTypeResultat;
    m_nComposante = st.nComposante;
    m_nFonction = st.nFonction;
    m_nSyntaxe = st.nSyntaxe;
    m_dwFlags = st.dwFlags;
    if (m_wTypeResultat == TYPEKL_TEXTE_SELON_ARGUMENTS) {
        // Wide text as soon as one argument is Unicode text, else 8-bit text.
        m_wTypeResultat = ANYTYPE_KLDSTRA;
        for (int i = 0; i < nArguments; ++i) {
            const COpExpression* pcl = m_pclArguments->pclGetElement(i);
            if (pcl && (pcl->eGetTypeNQ() == NQTYPE_TEXTE_UNICODE || pcl->eGetTypeNQ() == NQTYPE_MEMO_UNICODE)) {
                m_wTypeResultat = ANYTYPE_KLDSTRW;
                break;
            }
        }
    }
    _CalculeType(m_wTypeResultat);
    if (pclErreurs && pclErreurs->bTraiteWarning()) __CheckWarning(pclCorrecteur);

    IVMRef* piVMRef = piRequete ? piRequete->xpiGetProcVM(m_nComposante != COMPOSANTE_SANS_CONTEXTE) : nullptr;
    _SetVMRef(piVMRef);
    if (piVMRef) piVMRef->dwRelease();  // xpiGetProcVM's reference, now held by the node
    return true;
}

void CKLFunction::__CheckWarning(CCorrecteurSql* pclCorrecteur) {
    const wchar_t* pszSQL = pszGetFonctionSQLRemplacante(m_nComposante, m_nFonction);
    if (!pszSQL) return;
    if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur())
        pclErreurs->AjouteWarning(SQLWRN_FONCTION_LANGAGE, m_clTokenExpression.stGetPosition(),
                                  m_sNom.pszGet() ? m_sNom.pszGet() : L"", pszSQL);
}

void CKLFunction::_xEvalue(CAny* pclResultat) {
    m_clErreur.RAZ();
    IVM* piVM = m_piVMRef ? m_piVMRef->piGetIVM(&m_clErreur, m_clCompat) : nullptr;
    if (!piVM) {
        CompleteErreurMoteur(m_clErreur, m_piVMRef && CSQLManager::ms_piNQUtil);
        xThrowErrorSQL(&m_clErreur, 0);
    }
    piVM->PrepareNouvelAppel();

    // The values handed over live until the call returns: the virtual
    // machine reads them during the call.
    const int nArguments = m_pclArguments ? m_pclArguments->nGetNbElement() : 0;
    std::vector<CAny> tabValeurs(static_cast<size_t>(nArguments));
    for (int i = 0; i < nArguments; ++i) {
        COpExpression* pcl = m_pclArguments->pclGetElement(i);
        int bOk;
        if (pcl && pcl->eGetOp() == OPCOL) {
            auto* pclColonne = static_cast<COpColonne*>(pcl);
            IItemData* piItem = pclColonne->piGetItemData();
            bOk = piVM->bEmpileColonne(piItem ? piItem->hGetHandleVM() : nullptr,
                                       pclColonne->clGetColonne().nGetIndice());
        } else {
            if (pcl) pcl->Evalue(&tabValeurs[static_cast<size_t>(i)]);
            else tabValeurs[static_cast<size_t>(i)].SetNull();
            bOk = piVM->bEmpileValeur(&tabValeurs[static_cast<size_t>(i)], 0, 0);
        }
        if (!bOk) {
            if (CXError* pclErreurVM = piVM->pclGetDerniereErreur()) {
                piVM->SetArgumentEnErreur(i);
                xThrowErrorSQL(pclErreurVM, 0);
            }
        }
    }
    piVM->bRecoitResultat(pclResultat);

    const wchar_t* pszNom = m_sNom.pszGet() ? m_sNom.pszGet() : L"";
    if (m_bEnCours) xThrowErrorSQL(9, 1, SQLERR_APPEL_RECURSIF, pszNom);
    m_bEnCours = 1;
    SFinAppel fin{m_bEnCours};
    if (!piVM->bAppelleFonction(m_nComposante, m_nFonction, m_nSyntaxe, nArguments, nullptr)) {
        if (CXError* pclErreurVM = piVM->pclGetDerniereErreur()) {
            _CXErrorModule28 clErreur;
            clErreur.vCopy(pclErreurVM);
            CXYString<wchar_t> sSQL;
            CGetSqlFlags clFlags(0);
            vbGetSQL(&sSQL, nullptr, clFlags);
            clErreur.AddUserMessageFirst(&gstMyModuleInfo28, MSG_ERREUR_APPEL, sSQL.pszGet() ? sSQL.pszGet() : L"");
            throw clErreur;
        }
    }
    // The root of an expression gives the declared type; a result whose type
    // only the procedure knows keeps its own.
    if ((m_nFlagsA & FLAGA_CAST_RESULTAT) && !vbTypeDynamique() && !pclResultat->bIsNull())
        pclResultat->__nCastTo(m_wTypeKL, nullptr, 1);
}

COpExpression* CKLFunction::Duplique(int a, int b) const {
    CParameterList* pclListe = m_pclArguments ? m_pclArguments->Duplique(a, b) : nullptr;
    auto* pcl = new CKLFunction(m_sNom.pszGet(), pclListe, pclGetRequete());
    pcl->_xCopy(this);
    pcl->m_clCompat = m_clCompat;
    pcl->m_wTypeResultat = m_wTypeResultat;
    pcl->m_nComposante = m_nComposante;
    pcl->m_nFonction = m_nFonction;
    pcl->m_nSyntaxe = m_nSyntaxe;
    pcl->_SetVMRef(m_piVMRef);
    return pcl;
}

void CKLFunction::vxCopyContext(CContext* pclContexte, CKLFunction* pclSource, CHashTableBounce* pclTable,
                                ICopyContextInfo* piInfo, unsigned nOptions) {
    CGenericFunction::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_clCompat = pclSource->m_clCompat;
    m_wTypeResultat = pclSource->m_wTypeResultat;
    m_nComposante = pclSource->m_nComposante;
    m_nFonction = pclSource->m_nFonction;
    m_nSyntaxe = pclSource->m_nSyntaxe;
    // The copy's statement gives the reference, bound to its database context
    // for the same components as the check binds it.
    _SetVMRef(nullptr);
    if (pclSource->m_piVMRef) {
        if (ICommandeForOp* piRequete = pclGetRequete()) {
            IVMRef* piVMRef = piRequete->xpiGetProcVM(m_nComposante != COMPOSANTE_SANS_CONTEXTE);
            _SetVMRef(piVMRef);
            piVMRef->dwRelease();
        }
    }
}

COpExpression* CKLFunction::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                             ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CKLFunction(), this, pclContexte, pclTable, piInfo, nOptions);
}
