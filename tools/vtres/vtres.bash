# bash completion for vtres: its commands, each command's options, the pack
# kinds, and files or folders where a command takes them.
_vtres() {
  local cur prev words cword
  _init_completion || return

  local commands="checksum houses pattern info palette export build atlas diff"
  local kinds="trees houses units gui guimain custom tiles"
  if [[ $cword -eq 1 ]]; then
    COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
    return
  fi

  case $prev in
    --kind) COMPREPLY=($(compgen -W "$kinds" -- "$cur")); return ;;
    --palettes|--overload|--root) _filedir -d; return ;;
    --csv) _filedir csv; return ;;
    --max-size) COMPREPLY=($(compgen -W "256 512 1024 2048" -- "$cur")); return ;;
    --delete) return ;;
  esac

  local options
  case ${words[1]} in
    checksum) options="--help" ;;
    houses) options="--root --csv --help" ;;
    pattern) options="--csv --help" ;;
    info) options="--json --help" ;;
    palette) options="--help" ;;
    export) options="--kind --palettes --painted --help" ;;
    build) options="--kind --palettes --overload --trim --delete --soften-shadows --allow-damaged --allow-truncated --help" ;;
    atlas) options="--kind --max-size --alpha-shadows --help" ;;
    diff) options="--json --kind --palettes --help" ;;
    *) return ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  case ${words[1]} in
    info|atlas) _filedir '@(rxx|rx|RXX|RX)' ;;
    palette) _filedir '@(bbm|lbm|BBM|LBM)' ;;
    *) _filedir ;;
  esac
}
complete -F _vtres vtres
