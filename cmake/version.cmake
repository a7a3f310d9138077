# The version's text form, 1.00.0013, as the version information writes it: the major version as
# it is, the minor version in two digits and the revision in four. Sets PLINKETS_MINOR_2 and
# PLINKETS_PATCH_4 from the project's version.

# Pads a number with zeros to `width` digits.
function(plinkets_pad out number width)
    string(LENGTH "${number}" length)
    set(padded "${number}")
    while(length LESS width)
        string(PREPEND padded "0")
        math(EXPR length "${length} + 1")
    endwhile()
    set(${out} "${padded}" PARENT_SCOPE)
endfunction()
plinkets_pad(PLINKETS_MINOR_2 ${PROJECT_VERSION_MINOR} 2)
plinkets_pad(PLINKETS_PATCH_4 ${PROJECT_VERSION_PATCH} 4)
