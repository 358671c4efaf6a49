/*
 * Starts and stops the SQL module, creates its two managers by number and answers version checks.
 * Initialisations are counted: the first sets up resources, then the critical section. The last
 * termination ends the execution object, then releases both in reverse order.
 */
#include "sql/module/ModuleSQL.h"

#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "sql/module/SQLFilterManager.h"
#include "sql/module/SQLManager.h"
#include "sql/module/SectionCritique.h"

int gnNbInit = 0;

int SQL_bExternalInitLibrary() {
    if (gnNbInit++ <= 0) {
        DLLRES_bInit(nullptr, 0);
        SectionCritique_Init();
    }
    return 1;
}

void SQL_ExternalTermLibrary() {
    if (--gnNbInit == 0) {
        CBaseExecutionDLL::s_TermineDLL();
        SectionCritique_Term();
        DLLRES_Term();
    }
}

void* SQL_pQueryProxy(int nProxy) {
    switch (nProxy) {
        case 31: return static_cast<ISQLFilterManager*>(new CSQLFilterManager());
        case 32: return static_cast<ISQLManager*>(new CSQLManager());
        default: return nullptr;
    }
}

// An unlisted nGenre returns 0 and leaves *pnMinimum unwritten. Otherwise nVersion must reach the
// minimum stored there.
int SQL_bDLLCompatible(unsigned nGenre, unsigned nVersion, unsigned* pnMinimum) {
    switch (nGenre) {
        case 7:
            *pnMinimum = 74;
            return nVersion > 73;
        case 15: case 16: case 17: case 32: case 33: case 34: case 35: case 38: case 39:
        case 47: case 49: case 50: case 57: case 74: case 76: case 101:
            *pnMinimum = 38;
            return nVersion > 37;
        default:
            return 0;
    }
}
