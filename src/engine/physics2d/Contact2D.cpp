/*
 * Gives checked access to a contact's points; indices are tested against contactCount, not the
 * array's size, so unfilled slots throw.
 */
#include "engine/physics2d/Contact2D.h"

#include <stdexcept>
#include <string>

namespace engine {

const ContactPoint2D& Contact2D::GetContact(int index) const
{
    if (index < 0 || index >= contactCount) {
        throw std::out_of_range("Contact2D::GetContact: index " + std::to_string(index) + " outside [0, " +
                                std::to_string(contactCount) + ")");
    }
    return contacts[static_cast<std::size_t>(index)];
}

}  // namespace engine
