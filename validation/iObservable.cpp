#include "validation/iObservable.h"

iObservable::~iObservable() = default;

void iObservable::addObserver(const std::shared_ptr<iObserver>& /*p_obs*/, const std::string& /*p_strClave*/) {}

void iObservable::deleteObserver(const std::shared_ptr<iObserver>& /*p_obj*/, const std::string& /*p_strClave*/) {}

void iObservable::deleteObservers() {}

std::int16_t iObservable::countObserver() const { return 0; }

void iObservable::setChanged() {}

void iObservable::clearChanged() {}

bool iObservable::hasChanged() const { return false; }

// Neither tests hasChanged nor calls clearChanged, so an override must settle that order itself.
void iObservable::notifyObservers(const rt::Variant& /*p_varDatos*/) {}
