/*
 * Defines the layout element's defaulted constructor and destructor out of line; starting values
 * come from the header's member initialisers.
 */
#include "filing/clsCampo_XML.h"

clsCampo_XML::clsCampo_XML() = default;
clsCampo_XML::~clsCampo_XML() = default;
