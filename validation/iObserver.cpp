/*
 * Gives obsUpdate an empty body, so derived classes may omit it.
 */
#include "validation/iObserver.h"

iObserver::~iObserver() = default;

void iObserver::obsUpdate(const rt::Variant& /*p_varDatos*/) {}
