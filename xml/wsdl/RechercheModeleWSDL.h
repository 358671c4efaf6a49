// The look-ups over a resolved WSDL model that the SOAP side uses: the ports
// a call can go through, operations by name across a port's port type, the
// binding envelope of an operation, and part counts. Objects returned are
// borrowed from the model (no reference added) unless said otherwise.
#pragma once
#include <vector>

#include "xml/wsdl/ModeleWSDL.h"

// A port whose binding is resolved and of transport SOAP 1.1 or 1.2.
bool bEstPortValideWSDL(const CPortWSDL* pclPort);
// The first such port of the service, in order; null when there is none.
CPortWSDL* pclGetFirstPortValideWSDL(const CServiceWSDL& clService);
// The first such port whose name equals pszNom ignoring case; null for null.
CPortWSDL* pclGetPortValideWSDL(const CServiceWSDL& clService, const char* pszNom);

// Appends every operation of that name (ignoring case), last declared first.
void ChercheOperationWSDL(const CPortTypeWSDL& clPortType, const char* pszNom, std::vector<COperationWSDL*>& tab);
// Appends every operation, last declared first.
void CopieOperationsWSDL(const CPortTypeWSDL& clPortType, std::vector<COperationWSDL*>& tab);
// The same through a port's binding: nothing for an empty name or an
// unresolved binding.
void ChercheOperationPortWSDL(const CPortWSDL& clPort, const char* pszNom, std::vector<COperationWSDL*>& tab);

// The envelope of the binding resolved to that very operation object.
CEnveloppeOperationWSDL* pclTrouveEnveloppeOperationWSDL(const CBindingWSDL& clBinding, const COperationWSDL* pcl);
// The first input (1) or output (2) envelope of a binding operation.
CEnveloppeEntreeSortieWSDL* pclGetPremiereEnveloppeWSDL(const CEnveloppeOperationWSDL& clEnveloppe,
                                                        CEntreeSortieWSDL::eTypeEntreeSortie eType);
// The style that applies to an envelope's operation: its own, else the
// binding's.
int nGetStyleOperationWSDL(const CBindingWSDL& clBinding, const CEnveloppeOperationWSDL& clEnveloppe);

// The first input or output of that kind of an operation (document order).
CEntreeSortieWSDL* pclGetPremiereESWSDL(const COperationWSDL& clOperation, CEntreeSortieWSDL::eTypeEntreeSortie eType);
// The number of parts of the message of the operation's first input (0
// without an input or a message).
int nGetNbParametresEntreeWSDL(const COperationWSDL& clOperation);
// The number of simple sub-particles 0, 1, 2 ... of a part's particle.
int nGetNbParticulesWSDL(const CPartieMessageWSDL& clPartie);
// Whether a part name is selected by the parts attribute of a SOAP body
// (names separated by blanks; empty selects every part).
bool bPartieSelectionneeWSDL(const std::string& sParties, const char* pszNom);
