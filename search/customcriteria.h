#pragma once
// Common base of the search criteria parts: each can be reset and copied
// from another object of its own class.
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace search {

// Copying criteria of one class into another class.
class EAssignError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class TCustomCriteria {
public:
    virtual ~TCustomCriteria() = default;
    virtual void Clear() = 0;
    // Copies every value of `source`, which must be of the same class.
    virtual void Assign(const TCustomCriteria& source) = 0;

protected:
    template <class T>
    static const T& sameClass(const TCustomCriteria& source, const T& target) {
        if (auto* s = dynamic_cast<const T*>(&source)) return *s;
        throw EAssignError(std::string("Cannot assign a ") + typeid(source).name() + " to a " +
                           typeid(target).name());
    }
};

}  // namespace search
