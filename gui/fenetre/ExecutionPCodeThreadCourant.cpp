// The scope of code run on the current thread, and the focus given by
// program after event code (the module object's, reached from the runner
// of event code).
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"

#include "base/abi/IVM.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace {
CObjetAPCodeOBJ* gpclObjetCodeEnCours = nullptr;  // not counted
}

CObjetAPCodeOBJ* OBJ_pclGetObjetCodeEnCours() { return gpclObjetCodeEnCours; }
void OBJ_SetObjetCodeEnCours(CObjetAPCodeOBJ* pclObjet) { gpclObjetCodeEnCours = pclObjet; }

CExecutionPCodeThreadCourant::~CExecutionPCodeThreadCourant() { _Termine(); }

bool CExecutionPCodeThreadCourant::bInitialise(IVM& clVM, CXError* pclErreur) {
    _Termine();
    m_pContexte = clVM.piDebutContexteThread(pclErreur);
    if (!m_pContexte) return false;
    m_piVM = &clVM;
    return true;
}

void CExecutionPCodeThreadCourant::_Termine() {
    if (m_pContexte && m_piVM) m_piVM->FinContexteThread(m_pContexte);
    m_pContexte = nullptr;
    m_piVM = nullptr;
}

// The object designated by code takes the focus. Activating the tab pane
// that holds it comes with the functions on controls; until then the
// object takes the focus as the control does on its own.
void CComposanteOBJ::_DonneFocusObjetEnProgrammation(CObjetAPCodeOBJ* pclObjet, IObjetAPCode* /*piObjet*/,
                                                      IVM* /*piVM*/) {
    if (!pclObjet) return;
    CObjetAPCodeOBJ::s_Environnement().ChampPrendFocus(pclObjet);
}
