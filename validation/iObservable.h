// The observed role of an observer pattern: observers registered and
// removed under a key text, counted, a changed flag, and notification of
// the observers through iObserver::obsUpdate. Every operation does nothing
// by itself (no observer is kept, countObserver gives 0 and hasChanged
// false); a class that takes the role overrides them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Export.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"
#include "validation/iObserver.h"

class QUARNEL_API iObservable : public rt::Object {
 public:
  ~iObservable() override;
  virtual void addObserver(const std::shared_ptr<iObserver>& p_obs, const std::string& p_strClave);
  virtual void deleteObserver(const std::shared_ptr<iObserver>& p_obj, const std::string& p_strClave);
  virtual void deleteObservers();
  virtual std::int16_t countObserver() const;
  virtual void setChanged();
  virtual void clearChanged();
  virtual bool hasChanged() const;
  virtual void notifyObservers(const rt::Variant& p_varDatos = rt::Variant(std::int16_t{0}));
};
