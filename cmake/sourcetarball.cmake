# Writes the source release OUTPUT (NAME.tar.xz) of the commit checked out in SOURCE, and
# OUTPUT.sha256 beside it in the form `sha256sum -c` reads. Run by the source preset's build
# (cmake/sourcerelease.cmake) as cmake -DGIT=... -DXZ=... -DSOURCE=... -DNAME=... -DOUTPUT=... -P.
#
# Every byte depends on the commit alone:
#  - git archive writes the commit's files in the tree's order, every entry dated at the commit
#    and owned by root, with modes 644 and 755 (tar.umask 022, whatever the git configuration
#    says), under the one folder NAME/; its pax header names the commit.
#  - The .gitignore files are left out: they are of use in a clone only.
#  - xz compresses with fixed settings in one thread (its threaded mode cuts the stream into
#    blocks by the machine's number of cores).

foreach(variable GIT XZ SOURCE NAME OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "sourcetarball.cmake needs -D${variable}=...")
    endif()
endforeach()

execute_process(
    COMMAND "${GIT}" -c tar.umask=022 -c core.autocrlf=false archive --format=tar
            "--prefix=${NAME}/" HEAD -- ":(exclude,glob)**/.gitignore"
    COMMAND "${XZ}" --format=xz --check=crc64 -9 --threads=1 --stdout
    WORKING_DIRECTORY "${SOURCE}"
    OUTPUT_FILE "${OUTPUT}.part"
    RESULTS_VARIABLE results)
foreach(result IN LISTS results)
    if(NOT result EQUAL 0)
        file(REMOVE "${OUTPUT}.part")
        message(FATAL_ERROR "git archive | xz failed: ${results}")
    endif()
endforeach()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")

file(SHA256 "${OUTPUT}" sha256)
get_filename_component(file_name "${OUTPUT}" NAME)
file(WRITE "${OUTPUT}.sha256" "${sha256}  ${file_name}\n")
message(STATUS "${file_name}: sha256 ${sha256}")
