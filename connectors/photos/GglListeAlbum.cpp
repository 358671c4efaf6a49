#include "connectors/photos/GglListeAlbum.h"

#include "connectors/photos/GglAlbum.h"
#include "connectors/photos/GglCommentaire.h"
#include "connectors/photos/GglPhoto.h"

const stXmlPropriete CGglListeAlbum::s_m_stTabXmlDescription__[1] = {
    {"entry", &CGglAlbum::s_pclCreate, eTYPEPROP_ELEMENT}};
const stXmlPropriete CGglListePhoto::s_m_stTabXmlDescription__[1] = {
    {"entry", &CGglPhoto::s_pclCreate, eTYPEPROP_ELEMENT}};
const stXmlPropriete CGglListeTag::s_m_stTabXmlDescription__[1] = {
    {"entry", &CGglTag::s_pclCreate, eTYPEPROP_ELEMENT}};
const stXmlPropriete CGglListeCommentaire::s_m_stTabXmlDescription__[1] = {
    {"entry", &CGglCommentaire::s_pclCreate, eTYPEPROP_ELEMENT}};
