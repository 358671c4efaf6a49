/*
 * Holds the installed builder for data-definition actions and hands it out, with a do-nothing
 * object as fallback.
 */
#include "sql/analyse/ActionsDefinition.h"

namespace {

CActionsDefinition* s_pclActionsDefinition = nullptr;

}  // namespace

CActionsDefinition& CActionsDefinition::s_rcl() {
    static CActionsDefinition s_clAucune;
    return s_pclActionsDefinition ? *s_pclActionsDefinition : s_clAucune;
}

// Passing null brings the fallback back; the builder is never deleted here.
void CActionsDefinition::s_Installe(CActionsDefinition* pcl) { s_pclActionsDefinition = pcl; }
