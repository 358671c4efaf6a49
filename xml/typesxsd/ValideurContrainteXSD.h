// Static helpers that keep an XML tree in line with its schema: the name and
// namespace a particle stands for, whether a node is the one a particle
// describes, child particles and attribute declarations by name, whether two
// particles describe the same thing or one element may stand for another,
// where a new child goes so that children stay in schema order, and the
// value conversions of schema-typed nodes by particle.
#pragma once
#include <libxml/tree.h>

#include "base/abi/IParticuleXSD.h"

class CAny;
class CXError;

class CValideurContrainteXSD {
public:
    static eTYPE_PARTICULE_XSD s_eGetTypeNoeud(IParticuleXSD* piParticule);
    // Elements and element wildcards: their name (with bNomTypeSiAnonyme, the
    // type's name when they have none); types and attributes: their name.
    static const char* s_pszGetNomNoeud(IParticuleXSD* piParticule, int bNomTypeSiAnonyme);
    static const char* s_pszGetNSNoeud(IParticuleXSD* piParticule);
    // The particle's type, one reference for the caller.
    static ITypeXSD* s_piGetTypeAssocie(IParticuleXSD* piParticule);

    // Child particles and attribute declarations by name (one reference for
    // the caller); the namespace is not looked at.
    static IParticuleXSD* s_piTrouveSousParticule(IParticuleXSD* piParticule, const char* pszNom, const char* pszNS);
    static bool s_bExisteSousValideurContrainte(IParticuleXSD* piParticule, const char* pszNom, const char* pszNS);
    static IAttributXSD* s_piTrouveAttributXSDNoeud(IParticuleXSD* piParticule, const char* pszNom, const char* pszNS);
    static bool s_bExisteValideurContrainteAttribut(IParticuleXSD* piParticule, const char* pszNom,
                                                     const char* pszNS);
    // The single child the particle allows (one reference), or null.
    static IParticuleXSD* s_piTrouveSousParticuleUnique(IParticuleXSD* piParticule);

    // Whether the node is the one the particle describes: 40065 for no node,
    // 40093 for another name or namespace.
    static bool s_bValideNoeud(IParticuleXSD* piParticule, xmlNodePtr pNoeud, CXError* pclErreur);
    // Whether two particles describe the same type, element or attribute.
    static bool s_bEstCompatible(IParticuleXSD* piA, IParticuleXSD* piB);
    // Whether element A may stand for element B through its substitution group.
    static bool s_bSeSubsitueA(IParticuleXSD* piA, IParticuleXSD* piB);
    // The existing child of pParent before which a new child named pszNom
    // goes, or null to append it.
    static xmlNodePtr s_pstTrouvePlaceInsertionNoeud(IParticuleXSD* piParticule, xmlNodePtr pParent,
                                                     const char* pszNom, const char* pszNS);

    // Value conversions by particle: types by themselves, wildcards as
    // anyType, elements and attribute uses by their type; 40068 otherwise.
    // Texts are UTF-8; an output text is freed by the caller with free.
    static bool s_bConvertiValeurXMLVersCAny(IParticuleXSD* piParticule, xmlNodePtr pNoeud,
                                             const unsigned char* pszTexte, CAny* pclValeur, CXError* pclErreur);
    static bool s_bConvertiValeurCAnyVersXML(IParticuleXSD* piParticule, xmlNodePtr pNoeud, const CAny* pclValeur,
                                             char** ppszTexte, CXError* pclErreur);
    // The same by type: complex types by their content kind.
    static bool __s_bConvertiValeurXMLVersCAny(ITypeXSD* piType, xmlNodePtr pNoeud, const unsigned char* pszTexte,
                                               CAny* pclValeur, CXError* pclErreur);
    static bool __s_bConvertiValeurCAnyVersXML(ITypeXSD* piType, xmlNodePtr pNoeud, const CAny* pclValeur,
                                               char** ppszTexte, CXError* pclErreur);
};
