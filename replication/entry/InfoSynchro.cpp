#include "replication/entry/InfoSynchro.h"

#include <string>

#include "base/abi/IObjGate.h"
#include "base/errors/XError.h"
#include "base/objgui/LiaisonOBJ.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/Tstring.h"
#include "replication/entry/ModuleRPL.h"
#include "replication/entry/PolitiqueRPL.h"

void CInfoSynchro::vSetNbEtape(int nNombre) {
    m_nNbEtape = nNombre;
    m_nEtape = 1;
}

void CInfoSynchro::vInfoEtat(unsigned nMessage) {
    CTString s;
    DLLRES_bLoadString(&gstMyModuleInfo18, nMessage, &s, 0);
    __vAffiche(s.pszGet() ? s.pszGet() : L"");
}

void CInfoSynchro::vInfoEtape(unsigned nMessage) {
    CTString s;
    DLLRES_bLoadString(&gstMyModuleInfo18, nMessage, &s, 0);
    const std::wstring sTexte = std::to_wstring(m_nEtape) + L"/" + std::to_wstring(m_nNbEtape) + L" : " +
                                (s.pszGet() ? s.pszGet() : L"");
    ++m_nEtape;
    __vAffiche(sTexte.c_str());
}

void CInfoSynchro::vRAZ() { __vAffiche(L""); }

CJaugeSynchro::~CJaugeSynchro() {
    if (m_piApplication) {
        if (m_bSablier) m_piApplication->SablierFaux();
        m_piApplication->Release();
    }
    if (m_bLie) OBJ_Term();
}

bool CJaugeSynchro::bInit() {
    if (m_piApplication) return true;
    CXError clErreur(&gstMyModuleInfo18);
    if (!m_bLie) {
        if (!OBJ_bInit(CInformationDLL::ms_piLibShop, &clErreur, RPL_stModuleOBJ())) return false;
        m_bLie = true;
    }
    IObjGate* piGate = OBJ_piGetGate();
    void* p = nullptr;
    if (!piGate || !piGate->bCree(0, &p, &clErreur) || !p) return false;
    m_piApplication = static_cast<IObjetApplicationOBJ*>(p);
    return true;
}

void CJaugeSynchro::__vAffiche(const wchar_t*) {
    if (m_bSablier || !m_piApplication) return;
    m_piApplication->SablierVrai();
    m_bSablier = true;
}
